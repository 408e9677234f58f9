/*
 * Maps language codes to suffixes and suffixes to columns through one table: "de" gives "_en", and
 * that gives "title_en".
 */
#include "core/cities/title_suffix.h"

#include <QMap>

namespace core {
namespace {

const QMap<QString, QString> SUFFIXES = {{"ru", ""}, {"en", "_en"}, {"cn", "_cn"}, {"pt", "_pt"}};

}  // namespace

QString titleSuffix(const QString& language) {
    return SUFFIXES.value(language, SUFFIXES["en"]);
}

QString titleColumn(const QString& suffix) {
    return SUFFIXES.values().contains(suffix) ? "title" + suffix : QString("title");
}

}  // namespace core
