/*
 * Lays a label out on a skin from one recorded size. `init` makes the skin, then the label, whose
 * measurements give that size, and `render` stretches the skin to it and fits and places the
 * label. Later writes of width or text go through `render` again, while the record supplies
 * paddings and label position each time.
 */
#include "ui/buttons/ui_button.h"

namespace ui {

namespace {

/// What a long caption leaves free at the edge of the skin, where the padding allows as much.
constexpr int CAPTION_MARGIN = 4;
constexpr int RIGHT_INSET = 4;

}  // namespace

UIButton::UIButton(QString className, QString label, Ptr<UIButtonOptions> options)
    : UIContainer(std::move(className)), _label(std::move(label)), _options(orDefault(std::move(options))) {}

void UIButton::init() {
    UIContainer::init();
    initContent();
    setCompenentOptions();
    render();
}

void UIButton::initContent() {
    const UIButtonOptions& options = *_options;
    // With neither a caption nor the skin's own size to go by, the padding alone serves as the
    // width, and no label is made.
    if (!options.sourceSize && _label.isEmpty()) {
        _originWidth = options.paddingWidth;
        return;
    }
    uilabel = add<UILabel>("label", _label, options.color, options.fontSize, options.fontFamily, options.bold,
                           options.italic);
    uilabel->setLineHeight(options.lineHeight);
    uilabel->setAlign(UILabel::CENTER);
    uilabel->setPointerEnabled(false);
    measureNaturalSize();
}

void UIButton::measureNaturalSize() {
    // A label 50 wide with a padding of 20 gives a button 70 wide.
    _originWidth = _options->sourceSize ? mc->width() : uilabel->width() + paddingWidth();
    _originHeight = _options->sourceSize ? mc->height() : uilabel->height() + paddingHeight();
}

void UIButton::setCompenentOptions() {
    setPointerChildren(false);
    setCursor(Cursor::Hand);
    showPresses();
}

void UIButton::render() {
    stretchSkin();
    if (!uilabel)
        return;
    // Fitting comes before placing, because the position depends on the label's final width.
    fitLabel(labelRoom());
    uilabel->setPosition(calcXPosition(), calcYPosition());
}

void UIButton::fitLabel(double room) {
    // A fit size of 0 would mean no limit at all.
    uilabel->setFitSize({std::max(room, 1.0), 0});
}

// For a width of 100 and a padding of 20, a centred caption gets 100 - 4 - 4 = 92. One at a side
// starts after half the padding, so it gets 100 - 4 - 10 = 86.
double UIButton::labelRoom() const {
    const QString& position = _options->labelPosition;
    const bool atSide = position == UIButtonOptions::LEFT_POS || position == UIButtonOptions::RIGHT_POS;
    const int padding = half(paddingWidth());
    const int margin = std::min(padding, CAPTION_MARGIN);
    return _originWidth - margin - (atSide ? padding : margin);
}

double UIButton::calcXPosition() const {
    if (_options->labelPosition == UIButtonOptions::LEFT_POS)
        return half(paddingWidth());
    // With a width of 100, a label of 40 and a padding of 20, the label starts at 100 - 44 - 10 =
    // 46.
    if (_options->labelPosition == UIButtonOptions::RIGHT_POS)
        return _originWidth - (uilabel->width() + RIGHT_INSET) - half(paddingWidth());
    return half(_originWidth - uilabel->width());
}

double UIButton::calcYPosition() const {
    return half(_originHeight - (uilabel->height() + 1)) + _options->verticalPosition;
}

void UIButton::measureComponentWidth(double width) {
    _originWidth = width;
    render();
}

void UIButton::measureComponentHeight(double height) {
    // With a label, a height that does not exceed the label's own leaves the recorded height and
    // the label's place unchanged.
    if (!uilabel) {
        _originHeight = height;
    } else if (height > uilabel->height()) {
        _originHeight = height;
        uilabel->setY(calcYPosition());
    }
}

void UIButton::setLabel(const QString& text) {
    if (!uilabel)
        return;
    // The recorded width stays, so a longer text is set smaller instead of widening the button.
    _label = text;
    uilabel->setText(text);
    render();
}

void UIButton::setSize(int size) {
    if (uilabel)
        uilabel->setSize(size);
}

void UIButton::setColor(Rgb color) {
    if (uilabel)
        uilabel->setColor(color);
}

void UIButton::setBold(bool bold) {
    if (uilabel)
        uilabel->setBold(bold);
}

void UIButton::setItalic(bool italic) {
    if (uilabel)
        uilabel->setItalic(italic);
}

void UIButton::setUnderline(bool underline) {
    if (uilabel)
        uilabel->setUnderline(underline);
}

// Only the record changes here. The next `render` reads the new padding for the label's room and
// place, but the recorded size is not measured again.
void UIButton::setPaddingWidth(uint32_t padding) {
    if (_options)
        _options->paddingWidth = padding;
}

void UIButton::setPaddingHeight(uint32_t padding) {
    if (_options)
        _options->paddingHeight = padding;
}

void UIButton::setScaleY(double scale) {
    UIContainer::setScaleY(scale);
    if (uilabel)
        uilabel->setX(calcXPosition());
}

void UIButton::destroy() {
    // Emptying the member first turns later style and text writes into no-ops.
    if (const auto label = std::exchange(uilabel, nullptr)) {
        removeChild(label);
        label->destroy();
    }
    // Gives up this button's hold only; other buttons sharing the record keep it, and the paddings
    // here read as 0.
    _options.reset();
    UIContainer::destroy();
}

}  // namespace ui
