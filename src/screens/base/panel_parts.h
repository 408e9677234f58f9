// The lettering and the delimiter that the pieces of the top panel have in common.
#pragma once

#include "core/config/app_config.h"
#include "core/fonts/font_decorator.h"
#include "platform/symbols/library.h"
#include "screens/prelude.h"
#include "ui/text/ui_label.h"

namespace screens::panel {

constexpr Rgb TEXT_COLOR = 0xFFFFFF;

inline QString font() {
    return FontDecorator::getFont(AppConfig::currentFontIndex);
}

inline Ptr<UILabel> addLabel(Container& parent, const QString& name, const QString& text, int size) {
    const auto label = parent.add<UILabel>(name, text, TEXT_COLOR, size, font(), true);
    label->setPointerEnabled(false);
    return label;
}

inline Ptr<Node> addDelimiter(Container& parent) {
    const auto delimiter = Library::create("vertical_delimiter_mc");
    delimiter->setPointerEnabled(false);
    delimiter->setPointerChildren(false);
    parent.addChild(delimiter);
    return delimiter;
}

}  // namespace screens::panel
