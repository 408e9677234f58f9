// The style records of toggle buttons.
#pragma once

#include "ui/buttons/ui_button_options.h"

namespace ui {

struct UIToggleButtonOptions : UIButtonOptions {
    static constexpr auto DEFAULT_FAMILY = "Myriad Pro";

    explicit UIToggleButtonOptions(QString family = DEFAULT_FAMILY, Rgb offcolor = 0, Rgb oncolor = 0,
                                   uint32_t size = 14, bool lock = false, bool embedFont = false,
                                   bool bold = false, QString labelPosition = CENTER_POS, int gap = 0,
                                   bool sourceSize = false)
        : UIButtonOptions(std::move(family), offcolor, size, embedFont, bold, sourceSize,
                          std::move(labelPosition), gap),
          oncolor(oncolor),
          lock(lock) {}

    /// The label's colour while the button is on; `color` is its colour while off.
    Rgb oncolor;
    /// A button that is on ignores clicks.
    bool lock;
};

struct UIIconToggleButtonOptions : UIToggleButtonOptions {
    explicit UIIconToggleButtonOptions(const QString& family = DEFAULT_FAMILY, Rgb offcolor = 0,
                                       Rgb oncolor = 0, QString iconPos = "left", uint32_t size = 14,
                                       bool lock = false, uint32_t iconGap = 3, bool sourceSize = false,
                                       uint32_t iconWidth = 0, uint32_t iconHeight = 0)
        : UIToggleButtonOptions(family, offcolor, oncolor, size, lock, family != DEVICE_FONT, false,
                                CENTER_POS, static_cast<int>(iconGap), sourceSize),
          iconPos(std::move(iconPos)),
          iconGap(iconGap),
          iconWidth(iconWidth),
          iconHeight(iconHeight ? iconHeight : iconWidth) {}

    /// One of the positions of `UIIconToggleButton`.
    QString iconPos;
    /// 0 stands for half of `paddingWidth`.
    uint32_t iconGap;
    /// 0 keeps the icon's own size.
    uint32_t iconWidth;
    uint32_t iconHeight;
};

}  // namespace ui
