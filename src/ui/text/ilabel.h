// What the two kinds of label share: a text field that styles itself through plain properties.
#pragma once

#include "platform/text/text_field.h"
#include "ui/base/contracts.h"

namespace ui {

/// A change of style goes to the present text when the label has text, and otherwise to the text to come.
class ILabel : public TextField, public IDestroyable, public IDisplayable {
public:
    QString align() const { return style().align; }
    bool bold() const { return style().bold; }
    Rgb color() const { return style().color; }
    QString fontFamily() const { return style().family; }
    bool italic() const { return style().italic; }
    int lineHeight() const { return static_cast<int>(style().leading); }
    int size() const { return static_cast<int>(style().size); }
    bool underline() const { return style().underline; }

    virtual void setAlign(const QString& align) = 0;
    virtual void setBold(bool bold) = 0;
    virtual void setColor(Rgb color) = 0;
    virtual void setFontFamily(const QString& family) = 0;
    virtual void setItalic(bool italic) = 0;
    virtual void setLineHeight(int leading) = 0;
    /// The size of the font; the two-argument form is the size of the node.
    virtual void setSize(int size) = 0;
    using TextField::setSize;
    virtual void setUnderline(bool underline) = 0;

    void appendText(const QString& text) override {
        TextField::appendText(text);
        isHasText = true;
    }

protected:
    virtual TextStyle style() const = 0;

    void restyle() {
        // The user fills and empties an input at any time, so it takes the style both ways.
        if (isHasText || editable())
            applyStyle(style());
        if (!isHasText || editable())
            setDefaultStyle(style());
    }

    void setUp(const QString& text, bool html, bool embed, bool antializing) {
        setEmbedFonts(embed);
        setAntialias(embed && antializing ? Antialias::Advanced : Antialias::Normal);
        setDefaultStyle(style());
        html ? TextField::setHtmlText(text) : TextField::setText(text);
        isHasText = !text.isEmpty();
    }

    bool isHasText = false;
};

}  // namespace ui
