#include "ui/dialog/message_box.h"

#include <algorithm>

#include "platform/symbols/library.h"

namespace ui {
namespace {

/// The card that stands in for an empty skin; light, because the default font is black.
constexpr QRectF PLAIN_CARD(0, 0, 400, 120);
constexpr Rgb PLAIN_CARD_COLOR = 0xFFFFFF;
constexpr double MESSAGE_SHARPNESS = 20;

}  // namespace

MessageBox::MessageBox(Slot& slot, QString name, Callback<bool> answer)
    : slot_(slot), answer_(std::move(answer)) {
    setName(std::move(name));
}

void MessageBox::open(const Ptr<Container>& owner, const QString& message, const Layout& layout) {
    build(message, layout);
    shade_ = makeShade(*layout.style.popupOptions);
    owner_ = owner;
    slot_.fill(share(this));
    focus_.take(*owner);

    owner->on(Event::ADDED, this, &MessageBox::stayOnTop);
    owner->addChild(shade_);
    // Whoever heard the shade arrive may have closed the box already.
    if (shade_)
        owner->addChild(share(this));
}

void MessageBox::build(const QString& message, const Layout& layout) {
    addSkin(*layout.style.containerOptions);
    addMessage(message, layout.style);
    for (const Button& button : layout.buttons)
        addButton(button);
    arrange(layout);

    const UIPopupOptions& screen = *layout.style.popupOptions;
    setScale(screen.scaleFactor);
    setPosition(half(screen.screenWidth - width()), half(screen.screenHeight - height()));
}

void MessageBox::addSkin(const UIContainerOptions& options) {
    skin_ = Library::create(options.backgroundSkin);
    if (skin_->bounds().isEmpty())
        skin_->fillRect(PLAIN_CARD, PLAIN_CARD_COLOR);
    if (options.containerWidth)
        skin_->setWidth(options.containerWidth);
    addChild(skin_);
}

void MessageBox::addMessage(const QString& message, const MessageOptions& style) {
    const UIFontOptions& font = *style.labelOptions->fontOptions;
    const UIOffset& padding = *style.containerOptions->padding;
    message_ = add<UILabel>("message", QString(), font.color, font.fontSize, font.fontFamily, font.bold,
                            font.italic, style.labelOptions->isHTML, font.antializing);
    // Set while the label is empty, the alignment becomes the default on which markup builds.
    message_->setAlign(UILabel::CENTER);
    message_->setSharpness(MESSAGE_SHARPNESS);
    message_->setAntialias(TextField::Antialias::Advanced);
    message_->setPointerEnabled(false);
    message_->setMultiline(true);
    message_->setWidth(skin_->width() - padding.commonWidth());
    message_->setPosition(padding.left, padding.top);
    message_->setText(message);
}

void MessageBox::addButton(const Button& button) {
    const auto node = add<UIButtonV2>(button.name, button.caption, QString(), button.options);
    const UIContainerOptions& size = *button.options->containerOptions;
    if (size.containerWidth)
        node->setWidth(size.containerWidth);
    if (size.containerHeight)
        node->setHeight(size.containerHeight);
    node->on(PointerEvent::CLICK, this, [this, accepts = buttons_.empty(), onTap = button.onTap] {
        close(accepts);
        onTap();
    });
    buttons_.push_back(node);
}

void MessageBox::arrange(const Layout& layout) {
    const UIContainerOptions& box = *layout.style.containerOptions;
    const UIPopupOptions& screen = *layout.style.popupOptions;
    const double rowHeight = std::ranges::max(buttons_, {}, &UIButtonV2::height)->height();
    // The top padding counts twice: once above the text, and once more below the buttons.
    const double frameHeight = 2 * message_->y() + layout.verticalGap + rowHeight + box.padding->bottom;

    // A text so long that the buttons would leave the screen is set smaller instead: a text given later
    // may still run past the box, as long as it stays on the screen, but the buttons are never pushed off
    // the screen.
    if (screen.scaleFactor > 0)
        message_->setFitSize({0, std::max(0.0, screen.screenHeight / screen.scaleFactor - frameHeight)});
    const double measured = message_->height();
    const uint32_t fixed = layout.style.labelOptions->labelHeight;
    // The box of a label with a set width does not follow its text by itself.
    message_->setHeight(fixed && layout.fixesLabelHeight ? fixed : measured);

    const double textHeight = fixed ? fixed : measured;
    placeButtons(message_->y() + textHeight + layout.verticalGap, layout.horizontalGap);
    // A fixed text height taller than the text would leave the buttons hanging below the box, so the box
    // reaches down to them.
    if (!box.supportBgSize)
        skin_->setHeight(frameHeight + std::max(measured, textHeight));
}

void MessageBox::placeButtons(double y, double gap) {
    double rowWidth = -gap;
    for (const auto& button : buttons_)
        rowWidth += button->width() + gap;
    double x = half(skin_->width() - rowWidth);
    for (const auto& button : buttons_) {
        button->setPosition(x, y);
        x += button->width() + gap;
    }
}

// Reordering sends no event, so two boxes on one owner cannot set each other off.
void MessageBox::stayOnTop() {
    Container* owner = parent();
    if (!owner || !owner->hasChild(shade_))
        return;
    const auto topmost = owner->children().rbegin();
    if (topmost[0].get() == this && topmost[1] == shade_)
        return;
    owner->addChild(shade_);
    owner->addChild(share(this));
}

void MessageBox::replaceMessage(const Value& record) {
    const QString text = record["content"].toText();
    if (text.isEmpty())
        return;
    message_->setText(text);
    // A fixed box would cut a longer text off; it may run over the buttons instead, which stay put.
    message_->setHeight(message_->height());
}

void MessageBox::close(bool accepted) {
    const auto shade = std::exchange(shade_, nullptr);
    if (!shade)
        return;
    const auto self = share(this);
    slot_.leave(this);
    if (const auto owner = owner_.lock())
        owner->off(this);
    shade->removeFromParent();
    removeFromParent();
    for (const auto& button : buttons_)
        button->destroy();
    // Before the answer, which may show the next dialog: that one then takes the focus over.
    focus_.giveBack();
    std::exchange(answer_, nullptr)(accepted);
}

}  // namespace ui
