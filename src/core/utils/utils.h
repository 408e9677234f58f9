// Small services on texts.
#pragma once

#include <QString>

#include "core/prelude.h"

namespace core {

class Utils {
public:
    /// A query that no cache has seen: "?" and the milliseconds since the epoch.
    static QString noCache();
    static QString trim(const QString& text) { return text.trimmed(); }
    static bool isValidEmail(const QString& email);
    /// Writes Russian letters as Latin ones.
    static QString translit(const QString& text);
};

}  // namespace core
