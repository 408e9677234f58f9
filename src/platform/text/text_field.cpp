#include "platform/text/text_field.h"

#include <cmath>

#include <QPainter>

#include "platform/text/html.h"
#include "platform/text/text_editor.h"
#include "platform/text/text_layout.h"

namespace platform {

namespace {

constexpr double GUTTERS = 2 * TextField::GUTTER;

/// The room that one side of a fit size leaves for the text.
std::optional<double> roomWithin(double side) {
    return side > 0 ? std::optional(side - GUTTERS) : std::nullopt;
}

/// The side of a box that shows as `length` at `scale`; `present` when there is none.
double unscaled(double length, double scale, double present) {
    const double side = length / std::abs(scale);
    return std::isfinite(side) ? std::max(0.0, side) : present;
}

}  // namespace

/// Owners nearly always set a width right after switching auto-sizing off. Keeping the text of that moment
/// in place of its width spares them a layout.
struct TextField::PendingWidth {
    StyledText text;
    TextLayoutOptions options;
};

TextField::TextField() = default;
TextField::~TextField() = default;

int TextField::layoutCount() {
    return TextLayout::count();
}

QString TextField::shownText() const {
    return shownContent().text();
}

void TextField::setText(const QString& text) {
    setContent({text, defaultStyle_});
}

void TextField::appendText(const QString& text) {
    if (!text.isEmpty())
        reflow([&] { content_.append(text, styleBefore(content_.length())); });
}

QString TextField::htmlText() const {
    return writeHtml(content_);
}

void TextField::setHtmlText(const QString& html) {
    setContent(readHtml(html, defaultStyle_));
}

void TextField::setContent(const StyledText& content) {
    const bool sameText = content.text() == content_.text();
    setLayoutProperty(content_, content);
    if (sameText)
        return;
    scroll_ = {};
    if (editor_)
        editor_->restart();
}

StyledText TextField::shownContent() const {
    StyledText shown = content_;
    if (editor_)
        editor_->insertPreedit(shown);
    return password_ ? shown.masked() : shown;
}

void TextField::setDefaultStyle(const TextStyle& style) {
    // It shows only in the caret of an empty field.
    if (content_.isEmpty())
        setLayoutProperty(defaultStyle_, style);
    else
        defaultStyle_ = style;
}

TextStyle TextField::appliedStyle() const {
    return content_.styleAt(0, defaultStyle_);
}

TextStyle TextField::styleBefore(int position) const {
    return content_.styleAt(position - 1, defaultStyle_);
}

void TextField::applyStyle(const TextStyle& style) {
    setContent({content_.text(), style});
}

void TextField::setTextColor(Rgb color) {
    TextStyle recolored = defaultStyle_;
    recolored.color = color;
    setDefaultStyle(recolored);
    setContent(content_.restyled([color](TextStyle& style) { style.color = color; }));
}

double TextField::width() const {
    return boxWidth() * std::abs(scaleX());
}

double TextField::height() const {
    return boxHeight() * std::abs(scaleY());
}

void TextField::setWidth(double width) {
    const double side = unscaled(width, scaleX(), NAN);
    if (std::isnan(side) || (side == box_.width() && !pendingWidth_))
        return;
    change([&] {
        box_.setWidth(side);
        pendingWidth_.reset();
        if (wordWrap_)
            forgetLayout();
    });
}

void TextField::setHeight(double height) {
    setProperty(box_.rheight(), unscaled(height, scaleY(), box_.height()));
}

double TextField::boxWidth() const {
    if (widthFollowsText())
        return textWidth() + GUTTERS;
    if (const auto pending = std::move(pendingWidth_))
        box_.setWidth(TextLayout(pending->text, pending->options).size().width() + GUTTERS);
    return box_.width();
}

double TextField::boxHeight() const {
    return autoSize_ == AutoSize::Left ? textHeight() + GUTTERS : box_.height();
}

void TextField::setAutoSize(AutoSize autoSize) {
    if (autoSize == autoSize_)
        return;
    change([&] {
        if (widthFollowsText())
            pendingWidth_ = std::make_unique<PendingWidth>(PendingWidth{shownContent(), layoutOptions()});
        box_.setHeight(boxHeight());
        autoSize_ = autoSize;
    });
}

void TextField::setWordWrap(bool wrap) {
    setLayoutProperty(wordWrap_, wrap);
}

void TextField::setFitSize(QSizeF size) {
    setLayoutProperty(fitSize_, size);
}

void TextField::setVerticallyCentered(bool centered) {
    setProperty(verticallyCentered_, centered);
}

TextLayoutOptions TextField::layoutOptions() const {
    TextLayoutOptions options{.emptyStyle = defaultStyle_};
    // What the user types scrolls and is never shrunk or cut.
    if (!editable_) {
        options.maxWidth = roomWithin(fitSize_.width());
        options.maxHeight = roomWithin(fitSize_.height());
    }
    if (wordWrap_)
        options.wrapWidth = std::min(innerWidth(), options.maxWidth.value_or(INFINITY));
    return options;
}

const TextLayout& TextField::layout() const {
    if (!layout_ || layout_->isStale())
        layout_ = std::make_unique<TextLayout>(shownContent(), layoutOptions());
    return *layout_;
}

void TextField::forgetLayout() {
    layout_.reset();
}

double TextField::textWidth() const {
    return shownContent().isEmpty() ? 0 : layout().size().width();
}

double TextField::textHeight() const {
    const StyledText shown = shownContent();
    if (shown.isEmpty())
        return 0;
    if (!wordWrap_ && shown.runs().size() == 1 && !shown.text().contains(u'\n'))
        return TextLayout::lineHeight(shown.runs().first().style.pixelSize());
    return layout().size().height();
}

TextField::LineMetrics TextField::firstLineMetrics() const {
    const TextLayout::Line& line = layout().lines().front();
    return {std::ceil(line.width()), line.ascent, line.height - line.ascent};
}

int TextField::lineCount() const {
    return static_cast<int>(layout().lines().size());
}

QPointF TextField::scrollLimit() const {
    if (autoSize_ == AutoSize::Left)
        return {};
    const QSizeF text = layout().size();
    return {std::max(0.0, text.width() - innerWidth()), std::max(0.0, text.height() + GUTTERS - boxHeight())};
}

QPointF TextField::scroll() const {
    const QPointF limit = scrollLimit();
    return {std::clamp(scroll_.x(), 0.0, limit.x()), std::clamp(scroll_.y(), 0.0, limit.y())};
}

QPointF TextField::textOrigin() const {
    QPointF origin = QPointF(GUTTER, GUTTER) - scroll();
    if (verticallyCentered_ && autoSize_ == AutoSize::None) {
        // One line stays centred even in a box too low for it; of several, the first must remain readable.
        const double centered = std::floor((boxHeight() - layout().size().height()) / 2);
        if (lineCount() == 1 || centered > GUTTER)
            origin.setY(centered);
    }
    return origin;
}

void TextField::reveal(const QRectF& area) {
    const QPointF present = scroll();
    const QPointF least = area.bottomRight() - QPointF(innerWidth(), boxHeight() - GUTTERS);
    setProperty(scroll_, {std::min(std::max(present.x(), least.x()), area.left()),
                          std::min(std::max(present.y(), least.y()), area.top())});
}

void TextField::scrollToEnd() {
    setProperty(scroll_, {scroll_.x(), scrollLimit().y()});
}

void TextField::setEditable(bool editable) {
    setLayoutProperty(editable_, editable);
}

void TextField::setSelectable(bool selectable) {
    setProperty(selectable_, selectable);
}

void TextField::setDisplayAsPassword(bool masked) {
    setLayoutProperty(password_, masked);
}

void TextField::setSelection(int anchor, int caret) {
    editor().select(anchor, caret);
}

void TextField::selectAll() {
    editor().selectAll();
}

QString TextField::selectedText() const {
    return editor_ ? editor_->selectedText() : QString();
}

TextEditor& TextField::editor() {
    if (!editor_)
        editor_ = std::make_unique<TextEditor>(*this);
    return *editor_;
}

TextInput* TextField::textInput() {
    return selectable() ? &editor() : nullptr;
}

QRectF TextField::contentBounds() const {
    return {0, 0, boxWidth(), boxHeight()};
}

QRectF TextField::contentReach() const {
    if (autoSize_ == AutoSize::None) {
        const double width =
            pendingWidth_
                ? TextLayout::estimate(pendingWidth_->text, pendingWidth_->options).width() + GUTTERS
                : box_.width();
        return {0, 0, width, box_.height()};
    }
    const QSizeF text = TextLayout::estimate(shownContent(), layoutOptions());
    // Nothing clips auto-sized text, and slanted or accented glyphs stand out of their lines.
    const double overhang = GUTTER + appliedStyle().pixelSize() / 2.0;
    return QRectF(GUTTER, GUTTER, std::max(text.width(), wordWrap_ ? innerWidth() : 0), text.height())
        .adjusted(-overhang, -overhang, overhang, overhang);
}

void TextField::paint(QPainter& painter) const {
    if (content_.isEmpty() && !editor_)
        return;
    const bool clips = autoSize_ == AutoSize::None;
    const QRectF area = clips ? contentBounds() : contentReach();
    const QPointF origin = textOrigin();
    const TextEditor* editor = selectable() ? editor_.get() : nullptr;

    painter.save();
    if (clips)
        painter.setClipRect(area, Qt::IntersectClip);
    painter.translate(origin);
    if (editor)
        editor->paintSelection(painter);
    layout().paint(painter, area.translated(-origin), innerWidth());
    if (editor)
        editor->paintCaret(painter);
    painter.restore();
}

}  // namespace platform
