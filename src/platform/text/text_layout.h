// Styled text broken into lines: its extent, the places of its characters, and its painting.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QTextLayout>

#include "platform/text/styled_text.h"

namespace platform {

struct TextLayoutOptions {
    /// The style of the one line that an empty text has.
    TextStyle emptyStyle;
    std::optional<double> wrapWidth;
    /// The text is set smaller until it lies within these.
    std::optional<double> maxWidth;
    std::optional<double> maxHeight;
};

/// Coordinates start at the top-left corner of the first line. Lines are aligned only when they are used,
/// inside the `width` given then, so a box that does not wrap can be resized without a new layout.
class TextLayout {
public:
    struct Line {
        QTextLine glyphs;
        /// Where the line's paragraph starts in the text.
        int paragraphStart = 0;
        bool endsParagraph = false;
        double top = 0;
        double height = 0;
        double ascent = 0;
        /// The share of the free width that lies left of the line.
        double alignment = 0;
        Rgb color = 0;

        int start() const { return paragraphStart + glyphs.textStart(); }
        int end() const { return start() + glyphs.textLength(); }
        /// The last caret position that shows on this line and not on the next.
        int lastPosition() const { return endsParagraph ? end() : end() - 1; }
        double width() const { return glyphs.naturalTextWidth(); }
        double left(double boxWidth) const { return std::max(0.0, boxWidth - width()) * alignment; }
        double xOf(int position, double boxWidth) const;
    };

    static constexpr double CARET_WIDTH = 1;

    TextLayout(const StyledText& text, const TextLayoutOptions& options);
    /// How many layouts have been made so far.
    static int count();
    static double lineHeight(int fontSize);
    /// A size that the laid-out text will not exceed, found without laying it out.
    static QSizeF estimate(const StyledText& text, const TextLayoutOptions& options);

    /// Whether a face has been registered since the layout was made.
    bool isStale() const;
    /// In whole pixels.
    QSizeF size() const { return size_; }
    /// Never empty.
    const std::vector<Line>& lines() const { return lines_; }
    const Line& lineOf(int position) const;

    int positionAt(QPointF point, double width) const;
    QRectF caretRect(int position, double width) const;
    /// One rectangle for each line that the range touches.
    QList<QRectF> rangeRects(int from, int to, double width) const;
    /// Paints the lines that may touch `area`.
    void paint(QPainter& painter, const QRectF& area, double width) const;

private:
    struct Pass;

    void build(const StyledText& text, const Pass& pass);
    void addParagraph(const StyledText& paragraph, int start, const TextStyle& style, const Pass& pass);

    std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
    std::vector<Line> lines_;
    QSizeF size_;
    double nextTop_ = 0;
    int faceCount_;
};

}  // namespace platform
