// The style record of the skinned buttons, from which those of toggles and input fields derive.
#pragma once

#include "ui/base/options.h"

namespace ui {

/// Held by reference: a change applies to every button that shares the record, at its next layout.
struct UIButtonOptions {
    static constexpr auto LEFT_POS = "left";
    static constexpr auto CENTER_POS = "center";
    static constexpr auto RIGHT_POS = "right";

    explicit UIButtonOptions(QString family = DEVICE_FONT, Rgb color = 0, uint32_t size = 14,
                             bool embedFont = false, bool bold = false, bool sourceSize = false,
                             QString labelPosition = CENTER_POS, int gap = 0, bool italic = false,
                             int lineHeight = 0)
        : fontFamily(std::move(family)),
          color(color),
          fontSize(size),
          embedFont(embedFont),
          bold(bold),
          sourceSize(sourceSize),
          labelPosition(std::move(labelPosition)),
          gap(gap),
          italic(italic),
          lineHeight(lineHeight) {}

    /// Copies only what the constructor takes.
    Ptr<UIButtonOptions> clone() const {
        return shared(UIButtonOptions(fontFamily, color, fontSize, embedFont, bold, sourceSize, labelPosition,
                                      gap, italic, lineHeight));
    }

    QString fontFamily;
    Rgb color;
    uint32_t fontSize;
    /// For text fields that a widget builds by itself; labels embed by their family alone.
    bool embedFont;
    bool bold;
    /// The button takes the size of its skin, not that of its label and paddings.
    bool sourceSize;
    /// Where the label stands across the button, or on which side of the icon.
    QString labelPosition;
    /// Between icon and label.
    int gap;
    bool italic;
    /// Extra pixels between lines.
    int lineHeight;

    /// Both sides together.
    uint32_t paddingWidth = 20;
    uint32_t paddingHeight = 10;
    /// Moves the label down from the middle.
    int verticalPosition = 0;
};

}  // namespace ui
