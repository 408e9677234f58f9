// Colours as the client writes them.
#pragma once

#include <algorithm>
#include <cstdint>

#include <QColor>

namespace platform {

/// 0xRRGGBB.
using Rgb = uint32_t;

inline QColor rgba(Rgb rgb, double alpha = 1) {
    QColor color = QColor::fromRgb(rgb);
    color.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

}  // namespace platform
