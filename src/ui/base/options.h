// The style records of labels and skinned boxes.
//
// Records are held by reference, so every holder sees later changes; `clone` makes a private copy.
#pragma once

#include <array>

#include "platform/base/object.h"
#include "platform/text/text_style.h"
#include "ui/base/half.h"
#include "ui/prelude.h"

namespace ui {

/// Makes a record that can be shared: `shared(UIFontOptions{.fontSize = 20})`.
template <class Record>
Ptr<Record> shared(Record record) {
    return std::make_shared<Record>(std::move(record));
}

/// The given record, or a default one in place of none.
template <class Record>
Ptr<Record> orDefault(Ptr<Record> record) {
    return record ? std::move(record) : std::make_shared<Record>();
}

/// Four paddings.
struct UIOffset {
    explicit UIOffset(double horizOffset = 20, double verticalOffset = 10)
        : left(half(horizOffset)), top(half(verticalOffset)), right(left), bottom(top) {}

    uint32_t commonWidth() const { return left + right; }
    uint32_t commonHeight() const { return top + bottom; }
    Ptr<UIOffset> clone() const { return shared(*this); }

    uint32_t left;
    uint32_t top;
    uint32_t right;
    uint32_t bottom;
};

struct UIFontOptions {
    static constexpr auto COLOR = "color";
    static constexpr auto FONT_SIZE = "fontSize";
    static constexpr auto FONT_FAMILY = "fontFamily";
    static constexpr auto BOLD = "bold";
    static constexpr auto ITALIC = "italic";
    static constexpr auto ANTIALISING = "antializing";

    Ptr<UIFontOptions> clone() const { return shared(*this); }
    void destroy() { *this = {}; }

    QString fontFamily = DEVICE_FONT;
    Rgb color = 0;
    uint32_t fontSize = 14;
    bool embedFont = false;
    bool bold = false;
    bool italic = false;
    bool antializing = true;
    double sharpness = 0;
};

struct UILabelOptions {
    static constexpr auto LEFT = "left";
    static constexpr auto CENTER = "center";
    static constexpr auto RIGHT = "right";
    static constexpr auto JUSTIFY = "justify";
    static constexpr auto TEXT = "text";
    static constexpr auto HTML = "html";
    static constexpr std::array ENUM = {LEFT, CENTER, RIGHT, JUSTIFY};

    explicit UILabelOptions(Ptr<UIFontOptions> fontOptions = {}, QString textAlign = LEFT,
                            bool isUnderline = false, int lineHeight = 0, uint32_t labelWidth = 0,
                            bool isHTML = false);

    TextStyle& fillTextFormat(TextStyle& style) const;
    /// Leaves `labelHeight` and `isLink` out.
    Ptr<UILabelOptions> clone() const;
    /// Keeps every value, because many labels share one record.
    void destroy() {}

    Ptr<UIFontOptions> fontOptions;
    QString textAlign;
    bool isUnderline;
    /// Extra pixels between lines.
    int lineHeight;
    /// When not 0, the label does not size itself to its text.
    uint32_t labelWidth;
    bool isHTML;
    /// When not 0, dialogs take this for the height of the text.
    uint32_t labelHeight = 0;
    bool isLink = false;
};

/// A skinned box and the place of its content.
struct UIContainerOptions {
    static constexpr auto LEFT = "left";
    static constexpr auto CENTER = "center";
    static constexpr auto RIGHT = "right";
    static constexpr auto TOP = "top";
    static constexpr auto MIDDLE = "middle";
    static constexpr auto BOTTOM = "bottom";

    Ptr<UIContainerOptions> clone() const;
    /// Resets the record and leaves it without padding.
    void destroy() { *this = {.padding = nullptr}; }

    QString backgroundSkin;
    /// The size comes from the fixed size or the skin, not from the content.
    bool supportBgSize = false;
    Ptr<UIOffset> padding = shared(UIOffset());
    QString horizPosition = CENTER;
    QString verticalPosition = MIDDLE;
    /// The fixed outer size; 0 for none.
    uint32_t containerWidth = 0;
    uint32_t containerHeight = 0;
};

}  // namespace ui
