// The style record of input fields and text areas.
#pragma once

#include "ui/buttons/ui_button_options.h"

namespace ui {

/// `color` is that of the typed text; `bold` and `labelPosition` apply to the placeholder alone.
struct UIInputOptions : UIButtonOptions {
    explicit UIInputOptions(QString family = "Myriad Pro", Rgb color = 0, uint32_t size = 14,
                            bool embedFont = false, bool bold = false, QString labelPosition = LEFT_POS,
                            bool sourceSize = false, Rgb placeholderColor = 0)
        : UIButtonOptions(std::move(family), color, size, embedFont, bold, sourceSize,
                          std::move(labelPosition)),
          placeholderColor(placeholderColor) {
        paddingWidth = 14;
    }

    /// Copies only what the constructor takes.
    Ptr<UIInputOptions> copy() const {
        return shared(UIInputOptions(fontFamily, color, fontSize, embedFont, bold, labelPosition, sourceSize,
                                     placeholderColor));
    }

    Rgb placeholderColor;
};

}  // namespace ui
