/*
 * Lays out an icon and an optional label over a skin that is kept at zero alpha. Set-up adds the
 * icon and measures the natural size; render then places the parts within the current size and
 * stretches the skin over it. A new label text measures again, while a height set from outside
 * only lays out again.
 */
#include "ui/buttons/ui_icon_button.h"

#include <cmath>

#include "platform/symbols/library.h"

namespace ui {
namespace {

constexpr const char* SKIN_CHANGES[] = {PointerEvent::DOWN, PointerEvent::UP, PointerEvent::OUT};

}  // namespace

// The gap is copied once, while labelPosition is read from the record at each layout.
UIIconButton::UIIconButton(QString className, QString iconClassName, QString label,
                           Ptr<UIButtonOptions> options)
    : UIButton(std::move(className), std::move(label), std::move(options)),
      iconClassName(std::move(iconClassName)),
      gap(_options->gap) {}

void UIIconButton::setCompenentOptions() {
    UIButton::setCompenentOptions();
    // The skin is only the hit area: whatever its press frames do, it stays unseen.
    hideSkin();
    for (const char* type : SKIN_CHANGES)
        on(type, this, &UIIconButton::hideSkin);

    icon = Library::create(iconClassName);
    icon->setName("icon");
    icon->setPointerEnabled(false);
    icon->setPointerChildren(false);
    addChild(icon);
    measureContent();
}

bool UIIconButton::isColumn() const {
    return _options->labelPosition == "top" || _options->labelPosition == "bottom";
}

bool UIIconButton::isRow() const {
    return _options->labelPosition == "left" || _options->labelPosition == "right";
}

// Adds the margins to the natural size of the parts. An icon of 24 by 24, a gap of 6 and a label
// of 40 by 16 at the left give 10 + 70 + 10 = 90 by 5 + 24 + 5 = 34.
void UIIconButton::measureContent() {
    QSizeF label(0, 0);
    if (uilabel) {
        uilabel->setFitSize({0, 0});
        label = {uilabel->width(), uilabel->height()};
    }
    QSizeF content(0, 0);
    if (isColumn())
        content = {std::max(label.width(), icon->width()), icon->height() + gap + label.height()};
    else if (isRow())
        content = {icon->width() + gap + label.width(), std::max(label.height(), icon->height())};
    _originWidth = left + std::trunc(content.width()) + right;
    _originHeight = top + std::trunc(content.height()) + bottom;
}

void UIIconButton::render() {
    // There is no icon before set-up or after destroy.
    if (!icon)
        return;
    center(*icon);
    if (uilabel)
        arrange();
    mc->setSize(_originWidth, _originHeight);
}

void UIIconButton::center(Node& part) const {
    part.setPosition(half(_originWidth - part.width()), half(_originHeight - part.height()));
}

void UIIconButton::arrange() {
    // The label is fitted before it is centred, as its size may change. In a row of width 90 with
    // that icon and gap it may take 90 - 10 - 24 - 6 = 50.
    if (isColumn())
        fitLabel(_originWidth);
    else if (isRow())
        fitLabel(_originWidth - left - icon->width() - gap);
    center(*uilabel);

    Node* first = icon.get();
    Node* second = uilabel.get();
    if (_options->labelPosition == "top" || _options->labelPosition == "left")
        std::swap(first, second);
    // Centring has set both coordinates; only the one along the column or row is replaced.
    if (isColumn()) {
        first->setY(top);
        second->setY(top + first->height() + gap);
    } else if (isRow()) {
        first->setX(left);
        second->setX(left + first->width() + gap);
    }
}

void UIIconButton::measureComponentHeight(double height) {
    _originHeight = height;
    render();
}

void UIIconButton::setLabel(const QString& text) {
    if (!uilabel)
        return;
    _label = text;
    uilabel->setText(text);
    measureContent();
    render();
}

void UIIconButton::hideSkin() {
    if (mc)
        mc->setAlpha(0);
}

void UIIconButton::destroy() {
    for (const char* type : SKIN_CHANGES)
        off(type, this, &UIIconButton::hideSkin);
    removeChild(std::exchange(icon, nullptr));
    UIButton::destroy();
}

}  // namespace ui
