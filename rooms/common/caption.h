// The lettering of the rooms.
#pragma once

#include "common/prelude.h"
#include "core/config/app_config.h"
#include "core/fonts/font_decorator.h"
#include "platform/display/container.h"

namespace rooms {

constexpr Rgb WHITE = 0xFFFFFF;
constexpr Rgb GOLD = 0xFFF994;
constexpr Rgb INK = 0x18180C;

inline QString roomFont() {
    return FontDecorator::getFont(AppConfig::currentFontIndex);
}

/// One line of text that shrinks to stay inside `box`.
inline Ptr<TextField> addCaption(Container& parent, const QString& name, const QRectF& box, TextStyle style) {
    style.family = roomFont();
    const auto caption = parent.add<TextField>(name);
    caption->setDefaultStyle(style);
    caption->setPosition(box.x(), box.y());
    caption->setSize(box.width(), box.height());
    caption->setFitSize({box.width(), 0});
    caption->setVerticallyCentered(true);
    caption->setPointerEnabled(false);
    return caption;
}

}  // namespace rooms
