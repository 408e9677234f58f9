// A string whose stretches each have a style.
#pragma once

#include <QList>
#include <QString>

#include "platform/text/text_style.h"

namespace platform {

/// Positions count UTF-16 units. Every kind of line break is stored as "\n". Copies are cheap.
class StyledText {
public:
    /// No run is empty, and neighbours differ in style.
    struct Run {
        int start = 0;
        int end = 0;
        TextStyle style;

        bool operator==(const Run&) const = default;
    };

    StyledText() = default;
    StyledText(const QString& text, const TextStyle& style) { append(text, style); }

    const QString& text() const { return text_; }
    int length() const { return static_cast<int>(text_.size()); }
    bool isEmpty() const { return text_.isEmpty(); }
    const QList<Run>& runs() const { return runs_; }

    /// The style of the character nearest to `position`; `fallback` without text.
    TextStyle styleAt(int position, const TextStyle& fallback) const;
    StyledText slice(int from, int to) const;
    /// The slices between the line breaks; at least one.
    QList<StyledText> paragraphs() const;

    void append(const QString& text, const TextStyle& style);
    void append(const StyledText& other);
    void replace(int from, int to, const StyledText& replacement);
    /// The same text with `edit` applied to the style of each run.
    template <class Edit>
    StyledText restyled(Edit&& edit) const {
        StyledText result;
        for (Run run : runs_) {
            edit(run.style);
            result.append(textOf(run), run.style);
        }
        return result;
    }
    /// The same styles on a row of bullets.
    StyledText masked() const;
    QString textOf(const Run& run) const { return text_.mid(run.start, run.end - run.start); }

    bool operator==(const StyledText&) const = default;

private:
    QList<Run>::const_iterator runAt(int position) const;

    QString text_;
    QList<Run> runs_;
};

/// Turns every kind of line break into "\n".
QString unifyLineBreaks(QString text);

}  // namespace platform
