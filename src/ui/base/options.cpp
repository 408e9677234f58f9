/*
 * Fills label style records, turns them into the platform's text style, and copies records so that
 * a change to the copy's font or padding leaves the source alone.
 */
#include "ui/base/options.h"

namespace ui {

UILabelOptions::UILabelOptions(Ptr<UIFontOptions> fontOptions, QString textAlign, bool isUnderline,
                               int lineHeight, uint32_t labelWidth, bool isHTML)
    : fontOptions(orDefault(std::move(fontOptions))),
      textAlign(std::move(textAlign)),
      isUnderline(isUnderline),
      lineHeight(lineHeight),
      labelWidth(labelWidth),
      isHTML(isHTML) {}

// Replaces the whole style, so a value the caller had set in a field not named here is lost.
TextStyle& UILabelOptions::fillTextFormat(TextStyle& style) const {
    return style = {.family = fontOptions->fontFamily,
                    .size = static_cast<double>(fontOptions->fontSize),
                    .color = fontOptions->color,
                    .bold = fontOptions->bold,
                    .italic = fontOptions->italic,
                    .underline = isUnderline,
                    .align = textAlign,
                    .leading = static_cast<double>(lineHeight)};
}

Ptr<UILabelOptions> UILabelOptions::clone() const {
    return shared(
        UILabelOptions(fontOptions->clone(), textAlign, isUnderline, lineHeight, labelWidth, isHTML));
}

Ptr<UIContainerOptions> UIContainerOptions::clone() const {
    auto copy = shared(*this);
    // The record copy still shares its padding, hence this second copy. A source without padding
    // yields the default one, 10 at the sides and 5 above and below.
    copy->padding = orDefault(padding)->clone();
    return copy;
}

}  // namespace ui
