// How much of a text from outside, a server's reply or a downloaded file, one log line holds.
#pragma once

#include <QString>

namespace core {

/// Enough for any ordinary reply, and few enough that a reply of megabytes neither drowns the other lines
/// nor empties the trace log's buffer at once.
constexpr qsizetype LOGGED_CHARACTERS = 1'000;

/// The text itself when it is no longer than LOGGED_CHARACTERS; else its start, and its whole length.
QString cutForLog(const QString& text);

}  // namespace core
