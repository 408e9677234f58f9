// How a piece of text looks.
#pragma once

#include <algorithm>

#include <QString>

#include "platform/display/color.h"

namespace platform {

/// The family that names the device's own sans-serif font.
constexpr auto DEVICE_FONT = "_sans";
constexpr double MAX_FONT_SIZE = 400;

struct TextStyle {
    QString family = DEVICE_FONT;
    /// In pixels.
    double size = 12;
    Rgb color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    /// "left", "center", "right" or "justify"; anything else counts as "left".
    QString align = "left";
    /// Extra pixels between lines; may be negative.
    double leading = 0;

    /// The size at which the text is really drawn: whole, and within sane limits.
    int pixelSize() const { return size >= 1 ? qRound(std::min(size, MAX_FONT_SIZE)) : 1; }

    bool operator==(const TextStyle&) const = default;
};

}  // namespace platform
