// Cuts the parameters off an address.
#pragma once

#include <QString>

namespace core {

class URLUtils {
public:
    /// The text after the first `delimiter`; the whole text when there is none.
    static QString getQueryString(const QString& text, const QString& delimiter = "?") {
        const qsizetype position = text.indexOf(delimiter);
        return position < 0 ? text : text.mid(position + delimiter.size());
    }
};

}  // namespace core
