// The kind of label that the lobby's widgets are lettered with.
#pragma once

#include "ui/buttons/ui_button_options.h"
#include "ui/text/ui_label.h"

namespace ui {

/// An empty label that ignores the pointer, in the record's colour and size. It takes the record's family
/// only when the record embeds its font.
inline Ptr<UILabel> makePassiveLabel(const QString& name, const UIButtonOptions& style, const QString& align,
                                     bool html = false) {
    auto label = make<UILabel>(QString(), style.color, style.fontSize,
                               style.embedFont ? style.fontFamily : DEVICE_FONT, false, false, html);
    label->setName(name);
    label->setAlign(align);
    label->setPointerEnabled(false);
    return label;
}

}  // namespace ui
