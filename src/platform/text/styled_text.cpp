#include "platform/text/styled_text.h"

#include <algorithm>

namespace platform {

QString unifyLineBreaks(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar lineBreak : {u'\r', u'\u2028', u'\u2029'})
        text.replace(lineBreak, u'\n');
    return text;
}

QList<StyledText::Run>::const_iterator StyledText::runAt(int position) const {
    return std::partition_point(runs_.begin(), runs_.end(),
                                [position](const Run& run) { return run.end <= position; });
}

TextStyle StyledText::styleAt(int position, const TextStyle& fallback) const {
    return isEmpty() ? fallback : runAt(std::min(position, length() - 1))->style;
}

StyledText StyledText::slice(int from, int to) const {
    if (from <= 0 && to >= length())
        return *this;
    StyledText result;
    for (auto run = runAt(from); run != runs_.end() && run->start < to; ++run) {
        const int start = std::max(run->start, from);
        result.append(text_.mid(start, std::max(0, std::min(run->end, to) - start)), run->style);
    }
    return result;
}

QList<StyledText> StyledText::paragraphs() const {
    QList<StyledText> result;
    for (int start = 0; start <= length(); start += result.last().length() + 1) {
        const int lineBreak = static_cast<int>(text_.indexOf(u'\n', start));
        result.append(slice(start, lineBreak < 0 ? length() : lineBreak));
    }
    return result;
}

void StyledText::append(const QString& text, const TextStyle& style) {
    if (text.isEmpty())
        return;
    const int start = length();
    text_ += unifyLineBreaks(text);
    if (!runs_.isEmpty() && runs_.last().style == style)
        runs_.last().end = length();
    else
        runs_.append({start, length(), style});
}

void StyledText::append(const StyledText& other) {
    for (const Run& run : other.runs_)
        append(other.textOf(run), run.style);
}

void StyledText::replace(int from, int to, const StyledText& replacement) {
    StyledText result = slice(0, from);
    result.append(replacement);
    result.append(slice(to, length()));
    *this = std::move(result);
}

StyledText StyledText::masked() const {
    StyledText result = *this;
    result.text_.fill(u'\u2022');
    return result;
}

}  // namespace platform
