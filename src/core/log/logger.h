// The trace log: lines stamped with the seconds since start, and kept in memory.
#pragma once

#include <QString>

#include "core/prelude.h"

namespace core {

/// No line may carry a password or its digest, a signing key, a text with such a key mixed in, or a token.
class Logger {
public:
    /// A buffer with more characters than this is emptied before the next line is kept.
    static constexpr qsizetype BUFFER_LIMIT = 1'024'000;

    /// Whether lines are kept as well as written.
    static inline bool enabled = true;

    static void ttrace(const QString& text);
    /// The kept lines, newest first, each ending in "\r\n".
    static QString buffer();
};

}  // namespace core
