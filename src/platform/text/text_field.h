// A node that shows text, and lets the user select or edit it.
#pragma once

#include <QSizeF>

#include "platform/display/node.h"
#include "platform/text/styled_text.h"

namespace platform {

class TextEditor;
class TextLayout;
struct TextLayoutOptions;

/// The text lies in a box, 100 by 100 at first, inside a gutter; what does not fit is cut off. Writing
/// `width` or `height` resizes the box and does not scale the text.
///
/// A line is 1.2 times its font size high in every face, so layouts hold in every language. Text is laid
/// out only when it is painted or measured, and the height of a single plain line needs no layout.
///
/// Typing, but not `setText`, dispatches a bubbling `Event::CHANGE`.
class TextField : public Node {
public:
    static constexpr double GUTTER = 2;

    enum class AutoSize { None, Left };
    enum class Antialias { Normal, Advanced };
    struct LineMetrics {
        double width = 0;
        double ascent = 0;
        double descent = 0;
    };

    TextField();
    ~TextField() override;
    /// How many texts have been laid out so far.
    static int layoutCount();

    /// Without markup; line breaks read as "\n" and show also in a field that is not multi-line.
    QString text() const { return content_.text(); }
    /// What the user sees: bullets for a password.
    QString shownText() const;
    /// New text takes the default style.
    virtual void setText(const QString& text);
    /// Appended text continues in the style of the last character.
    virtual void appendText(const QString& text);
    /// The text as markup that `setHtmlText` reads back.
    QString htmlText() const;
    /// Understands <b>, <i>, <u>, <br>, <p align>, <font size color face> and entities, on top of the default
    /// style. Other tags are dropped and their text kept; white space and line breaks stay as written.
    virtual void setHtmlText(const QString& html);

    /// The style of text set later.
    const TextStyle& defaultStyle() const { return defaultStyle_; }
    void setDefaultStyle(const TextStyle& style);
    /// The style of the first character; the default style without text.
    TextStyle appliedStyle() const;
    /// Restyles all of the present text, and leaves the default style alone.
    void applyStyle(const TextStyle& style);
    /// Recolours the present text and the default style.
    void setTextColor(Rgb color);

    /// Wishes for the glyph renderer. A registered family is drawn from its own faces in any case.
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool embed) { embedFonts_ = embed; }
    Antialias antialias() const { return antialias_; }
    void setAntialias(Antialias antialias) { antialias_ = antialias; }
    double sharpness() const { return sharpness_; }
    void setSharpness(double sharpness) { sharpness_ = sharpness; }
    double thickness() const { return thickness_; }
    void setThickness(double thickness) { thickness_ = thickness; }

    double width() const override;
    double height() const override;
    void setWidth(double width) override;
    void setHeight(double height) override;
    /// `Left` keeps the box around the text: always its height, and its width unless words wrap. Switching
    /// it off keeps the size that the box has then.
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize autoSize);
    /// Whether Enter and pasting may add line breaks.
    bool multiline() const { return multiline_; }
    virtual void setMultiline(bool multiline) { multiline_ = multiline; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);
    /// For translations longer than the place drawn for them: the text is set smaller until it fits `size`
    /// with its gutter; a side of 0 has no limit. Text that does not wrap keeps the line height of its
    /// full size and stays centred on it, and ends in an ellipsis when even the smallest size is too wide.
    void setFitSize(QSizeF size);
    /// Centres the text between the top and the bottom of the box.
    void setVerticallyCentered(bool centered);

    /// The extent of the text without the gutter, in whole pixels; 0 by 0 without text.
    double textWidth() const;
    double textHeight() const;
    LineMetrics firstLineMetrics() const;
    int lineCount() const;
    /// Brings the last line into view.
    void scrollToEnd();

    /// All three are off at first. An editable field is always selectable.
    bool editable() const { return editable_; }
    void setEditable(bool editable);
    bool selectable() const { return selectable_ || editable_; }
    void setSelectable(bool selectable);
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool masked);

    void setSelection(int anchor, int caret);
    void selectAll();
    QString selectedText() const;

    TextInput* textInput() override;

protected:
    QRectF contentBounds() const override;
    QRectF contentReach() const override;
    void paint(QPainter& painter) const override;

private:
    friend class TextEditor;

    /// A change after which the text has to be laid out again.
    template <class Change>
    void reflow(Change&& apply) {
        change([&] {
            apply();
            forgetLayout();
        });
    }
    template <class T>
    void setLayoutProperty(T& field, const T& value) {
        if (!(field == value))
            reflow([&] { field = value; });
    }

    void setContent(const StyledText& content);
    /// The style in which text inserted at `position` continues.
    TextStyle styleBefore(int position) const;
    /// The content as it is drawn: masked, and with what an input method is composing.
    StyledText shownContent() const;
    TextEditor& editor();

    TextLayoutOptions layoutOptions() const;
    const TextLayout& layout() const;
    void forgetLayout();
    double boxWidth() const;
    double boxHeight() const;
    double innerWidth() const { return boxWidth() - 2 * GUTTER; }
    bool widthFollowsText() const { return autoSize_ == AutoSize::Left && !wordWrap_; }
    /// Where the layout's top-left corner lies in the field.
    QPointF textOrigin() const;
    QPointF scrollLimit() const;
    /// `scroll_`, kept within the present text and box.
    QPointF scroll() const;
    /// Scrolls as little as it takes to show `area` of the layout.
    void reveal(const QRectF& area);

    struct PendingWidth;

    StyledText content_;
    TextStyle defaultStyle_;
    mutable QSizeF box_{100, 100};
    QSizeF fitSize_{0, 0};
    QPointF scroll_;
    /// Stands for the box's width from the end of auto-sizing until the width is read or set.
    mutable std::unique_ptr<PendingWidth> pendingWidth_;
    mutable std::unique_ptr<TextLayout> layout_;
    std::unique_ptr<TextEditor> editor_;

    double sharpness_ = 0;
    double thickness_ = 0;
    Antialias antialias_ = Antialias::Normal;
    AutoSize autoSize_ = AutoSize::None;
    bool embedFonts_ = false;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool verticallyCentered_ = false;
    bool editable_ = false;
    bool selectable_ = false;
    bool password_ = false;
};

}  // namespace platform
