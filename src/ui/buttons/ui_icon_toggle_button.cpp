/*
 * Places an icon and a label side by side or one above the other on a toggle button. initContent
 * lets the base build the label, measures it, adds the icon and, unless sourceSize is set, derives
 * the button's size from both. placeAcross and placeDown then position the parts within that size,
 * taking them from partsInOrder, so that their order is decided in one place.
 */
#include "ui/buttons/ui_icon_toggle_button.h"

#include <algorithm>

#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"
#include "ui/base/options.h"
#include "ui/utils/d.h"

namespace ui {

UIIconToggleButton::UIIconToggleButton(QString className, QString label, QString value, QString iconClassName,
                                       const Ptr<UIIconToggleButtonOptions>& options)
    : UIToggleButton(std::move(className), std::move(label), std::move(value), options),
      _iconClassName(std::move(iconClassName)) {
    const auto style = orDefault(options);
    _iconPos = style->iconPos;
    // A zero gap in the record means half the padding width, so 20 gives 10.
    iconGap = style->iconGap ? static_cast<int>(style->iconGap) : half(style->paddingWidth);
    iconWidth = style->iconWidth;
    iconHeight = style->iconHeight;
}

void UIIconToggleButton::initContent() {
    UIToggleButton::initContent();
    if (!_label.isEmpty()) {
        // The extra pixel makes up for the fraction cut off: 39.5 counts as 40.
        labelWidth = toInt32(uilabel->width()) + 1;
        labelHeight = toInt32(uilabel->height());
    }
    if (!_iconClassName.isEmpty())
        addIcon();
    if (!_options->sourceSize)
        takeNaturalSize();
}

void UIIconToggleButton::addIcon() {
    icon = Library::create(_iconClassName);
    icon->setName("icon");
    icon->setPointerEnabled(false);
    icon->setPointerChildren(false);
    showFrame(icon, 1);
    if (iconWidth)
        icon->setWidth(iconWidth);
    if (iconHeight)
        icon->setHeight(iconHeight);
    addChild(icon);

    if (labelWidth)
        labelWidth += iconGap;
    if (isSideBySide()) {
        labelWidth += toInt32(icon->width());
        labelHeight = std::max(labelHeight, toInt32(icon->height()));
    }
}

void UIIconToggleButton::takeNaturalSize() {
    // Each part brings its own paddings: with a padding width of 20, an icon of 24 and a label of
    // 39.5 side by side make 44 + 59 = 103.
    const QSize picture = paddedSize(icon);
    const QSize caption = paddedSize(uilabel);
    if (isSideBySide()) {
        _originWidth = picture.width() + caption.width();
        _originHeight = std::max(picture.height(), caption.height());
    } else if (isStacked()) {
        _originWidth = std::max(picture.width(), caption.width());
        _originHeight = picture.height() + caption.height();
    }
}

QSize UIIconToggleButton::paddedSize(const Ptr<Node>& part) const {
    if (!part)
        return {0, 0};
    return {toInt32(part->width() + _options->paddingWidth),
            toInt32(part->height() + _options->paddingHeight)};
}

void UIIconToggleButton::render() {
    stretchSkin();
    placeAcross();
    placeDown();
}

void UIIconToggleButton::measureComponentWidth(double value) {
    // Too small a width is ignored, not raised to the minimum: the button keeps the width it had.
    if (value <= labelWidth)
        return;
    _originWidth = value;
    placeAcross();
}

void UIIconToggleButton::measureComponentHeight(double value) {
    if (value <= labelHeight)
        return;
    _originHeight = value;
    placeDown();
}

NodeList UIIconToggleButton::partsInOrder() const {
    NodeList parts{icon, _label.isEmpty() ? nullptr : uilabel};
    if (_iconPos == RIGHT || _iconPos == BOTTOM)
        std::ranges::reverse(parts);
    std::erase(parts, nullptr);
    return parts;
}

void UIIconToggleButton::placeAcross() {
    if (isStacked())
        return D::centerGroupInValue(_originWidth, partsInOrder());
    // In a width of 174, an icon of 24, a gap of 10 and a label counted as 40 take 74, so the icon
    // at the left starts at 50 and the label at 84.
    double x = half(_originWidth - labelWidth);
    for (const auto& part : partsInOrder()) {
        part->setX(x);
        x += part->width() + iconGap;
    }
}

void UIIconToggleButton::placeDown() {
    const NodeList parts = partsInOrder();
    if (isStacked() && parts.size() == 2) {
        // The pair is centred as a block: in a height of 100, parts of 24 and 16 with a gap of 10
        // start at 25.
        parts[0]->setY(half(_originHeight - (parts[0]->height() + iconGap + parts[1]->height())));
        D::linkToBottomAfter(parts[0], parts[1], iconGap);
        return;
    }
    for (const auto& part : parts)
        D::middleInValue(_originHeight, part);
}

void UIIconToggleButton::destroy() {
    removeChild(std::exchange(icon, nullptr));
    UIToggleButton::destroy();
}

}  // namespace ui
