// A record of paddings, a gap and a position.
#pragma once

#include <cstdint>

#include <QString>

namespace ui {

struct UILayoutOptions {
    static constexpr auto TOP_POS = "top";
    static constexpr auto LEFT_POS = "left";
    static constexpr auto BOTTOM_POS = "bottom";
    static constexpr auto RIGHT_POS = "right";
    static constexpr auto CENTER_POS = "center";

    uint32_t paddingTop = 0;
    uint32_t paddingLeft = 0;
    uint32_t paddingRight = 0;
    uint32_t paddingBottom = 0;
    uint32_t gap = 0;
    QString position = CENTER_POS;
};

}  // namespace ui
