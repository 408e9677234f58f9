// Which column of the cities database holds the names in a language.
#pragma once

#include <QString>

namespace core {

/// The suffix that the queries take for a language code: empty for Russian, "_cn" and "_pt" for Chinese and
/// Portuguese, and "_en" for every other language.
QString titleSuffix(const QString& language);

/// The column of a suffix. The answer becomes part of a statement's text, so it is always one of the four
/// that exist: an unknown suffix gets the Russian column.
QString titleColumn(const QString& suffix);

}  // namespace core
