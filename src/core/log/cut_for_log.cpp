#include "core/log/cut_for_log.h"

namespace core {

QString cutForLog(const QString& text) {
    if (text.size() <= LOGGED_CHARACTERS)
        return text;
    // Half a pair of surrogates would come out as a character that the text does not hold.
    const qsizetype kept = LOGGED_CHARACTERS - text[LOGGED_CHARACTERS - 1].isHighSurrogate();
    return text.left(kept) + QString("... (%1 characters)").arg(text.size());
}

}  // namespace core
