// The everyday label: it takes its style as arguments and sizes itself to its text.
#pragma once

#include "ui/text/ilabel.h"

namespace ui {

class UILabel : public ILabel {
public:
    static inline QString LEFT = "left";
    static inline QString CENTER = "center";
    static inline QString RIGHT = "right";

    explicit UILabel(QString text = {}, Rgb color = 0, double size = 13, QString fontFamily = DEVICE_FONT,
                     bool bold = false, bool italic = false, bool html = false, bool antializing = true);

    /// The text with its gutter, whatever the scale; the field's own width once it is fixed or centred.
    double width() const override;
    /// The text with its gutter; without text, the height last set.
    double height() const override;
    /// Fixes the width, and gives the field the height of its text at that width.
    void setWidth(double width) override;
    void setHeight(double height) override;
    double getScaledWidth(double scale) const { return textWidth() + 2 * GUTTER * scale; }

    /// An HTML label reads the text as markup.
    void setText(const QString& text) override;
    void setHtmlText(const QString& html) override;
    void clear();
    /// Cuts plain text to this length from now on; 0 is ignored.
    void setMaxLength(uint32_t length);
    /// Word wrap goes with it.
    void setMultiline(bool multiline) override;

    void setAlign(const QString& align) override { setStyle(&TextStyle::align, align); }
    void setBold(bool bold) override { setStyle(&TextStyle::bold, bold); }
    void setColor(Rgb color) override { setStyle(&TextStyle::color, color); }
    void setFontFamily(const QString& family) override { setStyle(&TextStyle::family, family); }
    void setItalic(bool italic) override { setStyle(&TextStyle::italic, italic); }
    void setLineHeight(int leading) override { setStyle(&TextStyle::leading, leading); }
    void setSize(int size) override { setStyle(&TextStyle::size, size); }
    using ILabel::setSize;
    void setUnderline(bool underline) override { setStyle(&TextStyle::underline, underline); }

    void appendText(const QString& text) override;
    /// From then on the label takes no further text or style; it holds nothing that would outlive it.
    void destroy() override { destroyed_ = true; }

protected:
    void init() override;
    TextStyle style() const override { return _textFormat; }

private:
    template <class Field, class New>
    void setStyle(Field TextStyle::*field, const New& value) {
        if (destroyed_)
            return;
        _textFormat.*field = value;
        restyle();
    }

    QString firstText_;
    TextStyle _textFormat;
    bool _html;
    bool antializing_;
    double _height = 0;
    uint32_t _maxLength = 0;
    bool destroyed_ = false;
};

}  // namespace ui
