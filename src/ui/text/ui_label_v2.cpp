#include "ui/text/ui_label_v2.h"

#include <algorithm>

namespace ui {

UILabelV2::UILabelV2(QString title, Ptr<UILabelOptions> labelOptions)
    : _title(std::move(title)), _labelOptions(orDefault(std::move(labelOptions))) {}

void UILabelV2::init() {
    setUp(_title, _labelOptions->isHTML, font().embedFont, font().antializing);
    setAutoSize(_labelOptions->labelWidth ? AutoSize::None : AutoSize::Left);
}

TextStyle UILabelV2::style() const {
    TextStyle style;
    return _labelOptions->fillTextFormat(style);
}

double UILabelV2::width() const {
    const bool followsText = !multiline() && align() != UILabelOptions::CENTER;
    return followsText ? (textWidth() + 2 * GUTTER) * scaleX() : getRealWidth();
}

void UILabelV2::setWidth(double width) {
    setAutoSize(AutoSize::Left);
    setMultiline(true);
    setWordWrap(true);
    TextField::setWidth(width);
}

void UILabelV2::setAlign(const QString& align) {
    if (std::ranges::any_of(UILabelOptions::ENUM, [&](const char* known) { return align == known; }))
        setOption(_labelOptions->textAlign, align);
}

void UILabelV2::setFontFamily(const QString& family) {
    if (!family.isEmpty())
        setOption(font().fontFamily, family);
}

void UILabelV2::destroy() {
    // A record of its own keeps a late setter away from the labels that still share the old one.
    std::exchange(_labelOptions, shared(UILabelOptions()))->destroy();
    _title.clear();
    isHasText = false;
    destroyed_ = true;
}

}  // namespace ui
