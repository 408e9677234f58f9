/*
 * Shapes each paragraph into a `QTextLayout` of its own and stacks the lines by a fixed rule on
 * font size. The constructor does all the layout work: it calls `build` at full size, again at
 * ever smaller sizes while the text does not fit, and once more to cut lines that do not wrap.
 * Painting, hit testing and caret placement only read the finished lines. They work out alignment
 * from the box width passed to them, so they agree only when given the same width.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "platform/text/fonts.h"

namespace platform {

namespace {

// In units of the font size.
constexpr double LINE_HEIGHT = 1.2;
constexpr double ASCENT = 0.95;
constexpr double WIDEST_GLYPH = 1.5;

// Text that has to fit shrinks no further than either of these.
constexpr double SMALLEST_SHARE = 0.55;
// In pixels. The larger of the two limits wins: from 20 the text may go down to 11, from 12 only
// to 8, and at 8 or below it keeps its size.
constexpr int SMALLEST_SIZE = 8;

/// Well inside the range of Qt's fixed-point text coordinates.
constexpr double MAX_LINE_WIDTH = 1e6;
constexpr QChar ELLIPSIS = u'\u2026';

int layoutsMade = 0;

int largestSize(const StyledText& text, const TextStyle& emptyStyle) {
    int size = text.isEmpty() ? emptyStyle.pixelSize() : 0;
    for (const StyledText::Run& run : text.runs())
        size = std::max(size, run.style.pixelSize());
    return size;
}

double leadingOf(const TextStyle& style) {
    return std::isfinite(style.leading) ? style.leading : 0;
}

double alignmentOf(const TextStyle& style) {
    return style.align == u"center" ? 0.5 : style.align == u"right" ? 1 : 0;
}

QFont scaledFont(TextStyle style, double scale) {
    style.size = style.pixelSize() * scale;
    return Fonts::resolve(style);
}

QList<QTextLayout::FormatRange> formatsOf(const StyledText& text, double scale) {
    QList<QTextLayout::FormatRange> formats;
    for (const StyledText::Run& run : text.runs()) {
        QTextCharFormat format;
        format.setFont(scaledFont(run.style, scale));
        format.setForeground(rgba(run.style.color));
        formats.append({run.start, run.end - run.start, format});
    }
    return formats;
}

// Qt is asked only for left or justified lines. Lines that do not wrap are laid out
// `MAX_LINE_WIDTH` wide, where its own centring would push them far out of the box, so
// `Line::left` places them.
QTextOption optionFor(const TextStyle& style, bool wraps) {
    QTextOption option(wraps && style.align == u"justify" ? Qt::AlignJustify : Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    option.setUseDesignMetrics(true);
    option.setTabStopDistance(WIDEST_GLYPH * style.pixelSize());
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // Without this flag the natural width leaves out spaces at the end, and the measured size
    // would not grow while they are typed.
    if (!wraps)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    return option;
}

/// Shapes one paragraph and breaks it into lines.
std::unique_ptr<QTextLayout> shape(const StyledText& paragraph, const TextStyle& style, double scale,
                                   std::optional<double> wrapWidth) {
    auto layout = std::make_unique<QTextLayout>(paragraph.text(), scaledFont(style, scale));
    layout->setCacheEnabled(true);
    layout->setTextOption(optionFor(style, wrapWidth.has_value()));
    // A paragraph in one style needs no formats: the layout's font applies, and the colour comes
    // from the pen that `paint` sets.
    if (paragraph.runs().size() > 1)
        layout->setFormats(formatsOf(paragraph, scale));
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine())
        line.setLineWidth(std::clamp(wrapWidth.value_or(MAX_LINE_WIDTH), 1.0, MAX_LINE_WIDTH));
    layout->endLayout();
    return layout;
}

/// The paragraph, cut and ended with an ellipsis if it is wider than `width`.
StyledText elided(const StyledText& paragraph, const TextStyle& style, double scale, double width) {
    const auto whole = shape(paragraph, style, scale, std::nullopt);
    const QTextLine line = whole->lineAt(0);
    if (line.naturalTextWidth() <= width)
        return paragraph;
    const double room = width - QFontMetricsF(whole->font()).horizontalAdvance(ELLIPSIS);
    int length = line.xToCursor(std::max(0.0, room));
    // `xToCursor` picks the nearest position, which may lie a little too far right. The cut then
    // moves back by one cursor position, which does not split a combined character.
    if (line.cursorToX(length) > room)
        length = whole->previousCursorPosition(length);
    StyledText result = paragraph.slice(0, length);
    result.append(ELLIPSIS, style);
    return result;
}

}  // namespace

/// One attempt to set the text.
struct TextLayout::Pass {
    const TextLayoutOptions& options;
    double scale = 1;
    bool elides = false;
};

double TextLayout::Line::xOf(int position, double boxWidth) const {
    return left(boxWidth) + glyphs.cursorToX(std::clamp(position, start(), end()) - paragraphStart);
}

TextLayout::TextLayout(const StyledText& text, const TextLayoutOptions& options)
    : faceCount_(Fonts::faceCount()) {
    ++layoutsMade;
    const bool wraps = options.wrapWidth.has_value();
    // Shrinking makes wrapped text lower, and other text narrower.
    const auto fits = [&] {
        // Wrapped text is checked against the height alone, other text against the width alone; a
        // missing limit always fits.
        return wraps ? size_.height() <= options.maxHeight.value_or(INFINITY)
                     : size_.width() <= options.maxWidth.value_or(INFINITY);
    };
    const int fullSize = largestSize(text, options.emptyStyle);
    const int smallest = std::max(SMALLEST_SIZE, qRound(fullSize * SMALLEST_SHARE));

    Pass pass{options};
    build(text, pass);
    for (int size = fullSize - 1; size >= smallest && !fits(); --size) {
        pass.scale = double(size) / fullSize;
        build(text, pass);
    }
    if (!wraps && !fits()) {
        pass.elides = true;
        build(text, pass);
    }
}

void TextLayout::build(const StyledText& text, const Pass& pass) {
    lines_.clear();
    paragraphs_.clear();
    size_ = {0, 0};
    nextTop_ = 0;
    int start = 0;
    for (const StyledText& paragraph : text.paragraphs()) {
        const TextStyle style = text.styleAt(start, pass.options.emptyStyle);
        // `elides` is set only after the width was found too large, so `maxWidth` has a value
        // here. It is rounded down because `size_` rounds line widths up: with a limit of 50.5, a
        // line of 50.3 would count as 51 and not fit.
        addParagraph(pass.elides ? elided(paragraph, style, pass.scale, std::floor(*pass.options.maxWidth))
                                 : paragraph,
                     start, style, pass);
        // Counts the uncut paragraph and its line break, so positions still match the full text
        // after eliding: in "ab\ncd" the second paragraph starts at 3.
        start += paragraph.length() + 1;
    }
}

void TextLayout::addParagraph(const StyledText& paragraph, int start, const TextStyle& style,
                              const Pass& pass) {
    // The lines keep handles into this layout. It is held by pointer, so it stays in place when
    // `paragraphs_` grows.
    const QTextLayout& shaped =
        *paragraphs_.emplace_back(shape(paragraph, style, pass.scale, pass.options.wrapWidth));
    for (int index = 0; index < shaped.lineCount(); ++index) {
        const QTextLine glyphs = shaped.lineAt(index);
        const int fullSize =
            largestSize(paragraph.slice(glyphs.textStart(), glyphs.textStart() + glyphs.textLength()), style);
        const int size = qRound(fullSize * pass.scale);
        // Shrunk wrapped text closes up its lines; other text keeps the height of its full size
        // and is centred in it. For 20 shrunk to 12 the height stays 24, and the ascent is 11.4
        // plus half of 24 - 14, rounded to 16.
        const double height = lineHeight(pass.options.wrapWidth ? size : fullSize);
        const Line& line = lines_.emplace_back(Line{
            .glyphs = glyphs,
            .paragraphStart = start,
            .endsParagraph = index == shaped.lineCount() - 1,
            .top = nextTop_,
            .height = height,
            .ascent = std::round(ASCENT * size + (height - lineHeight(size)) / 2),
            .alignment = alignmentOf(style),
            .color = style.color,
        });
        size_ = size_.expandedTo({std::ceil(line.width()), std::ceil(line.top + height)});
        // Moves down by at least one pixel, however negative the leading, since the binary search
        // in `positionAt` needs the tops to increase.
        nextTop_ += std::max(1.0, height + leadingOf(style));
    }
}

int TextLayout::count() {
    return layoutsMade;
}

double TextLayout::lineHeight(int fontSize) {
    return std::round(LINE_HEIGHT * fontSize);
}

// For 100 characters at size 12 without line breaks, wrapped at 200: 18 pixels each make 1800,
// hence 1 + 2 * 9 = 19 lines of 14 pixels, or 200 by 266. Negative leading is ignored, which keeps
// the result an upper bound.
QSizeF TextLayout::estimate(const StyledText& text, const TextLayoutOptions& options) {
    const int size = largestSize(text, options.emptyStyle);
    double leading = 0;
    for (const StyledText::Run& run : text.runs())
        leading = std::max(leading, leadingOf(run.style));

    const double glyph = WIDEST_GLYPH * size;
    double width = glyph * text.length();
    double lines = static_cast<double>(text.text().count(u'\n') + 1);
    if (options.wrapWidth) {
        // Any two wrapped lines in a row hold more than would fit on one.
        lines += std::min<double>(text.length(), 2 * std::floor(width / std::max(1.0, *options.wrapWidth)));
        width = std::max(glyph, *options.wrapWidth);
    }
    return {width, lines * (lineHeight(size) + leading)};
}

bool TextLayout::isStale() const {
    return faceCount_ != Fonts::faceCount();
}

const TextLayout::Line& TextLayout::lineOf(int position) const {
    // The search begins at the second line, so the first one answers for positions before the
    // text. At a wrap the position belongs to the lower line, whose `start` equals it.
    return *std::prev(std::partition_point(lines_.begin() + 1, lines_.end(),
                                           [&](const Line& line) { return line.start() <= position; }));
}

int TextLayout::positionAt(QPointF point, double width) const {
    const Line& line = *std::prev(std::partition_point(
        lines_.begin() + 1, lines_.end(), [&](const Line& next) { return next.top <= point.y(); }));
    const double x = std::clamp(point.x() - line.left(width), 0.0, MAX_LINE_WIDTH);
    // The end of a wrapped line is also the start of the next, so a click past its end gives the
    // position before.
    return std::min(line.paragraphStart + line.glyphs.xToCursor(x), line.lastPosition());
}

QRectF TextLayout::caretRect(int position, double width) const {
    const Line& line = lineOf(position);
    // The spaces that end a wrapped line may run past the box.
    const double x = std::min(line.xOf(position, width), std::max(width, size_.width()));
    return {std::round(x), line.top, CARET_WIDTH, line.height};
}

QList<QRectF> TextLayout::rangeRects(int from, int to, double width) const {
    QList<QRectF> rects;
    // Expects `from` not to lie after `to`. `xOf` clamps both to the line at hand, so lines in
    // between are covered from start to end.
    for (const Line *line = &lineOf(from), *last = &lineOf(to); line <= last; ++line) {
        rects.append(QRectF(QPointF(line->xOf(from, width), line->top),
                            QPointF(line->xOf(to, width), line->top + line->height))
                         .normalized());
    }
    return rects;
}

void TextLayout::paint(QPainter& painter, const QRectF& area, double width) const {
    for (const Line& line : lines_) {
        // Accents and descenders may reach into the neighbouring lines.
        if (line.top + 2 * line.height < area.top() || line.top - line.height > area.bottom())
            continue;
        painter.setPen(rgba(line.color));
        // Qt places a line by its top, so the font's own ascent is taken off to put the baseline
        // at `line.ascent` in whatever face.
        line.glyphs.draw(&painter, {line.left(width), line.top + line.ascent - line.glyphs.ascent()});
    }
}

}  // namespace platform
