/*
 * Converts text to and from percent encoding, singly or as whole forms, and uses QUrl to check
 * addresses and to strip them for the log.
 */
#include "platform/net/url.h"

#include <cctype>

#include <QStringList>
#include <QUrl>

namespace platform {

QString percentEncode(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Collects bytes and reads them as UTF-8 only at the end, since one character may span several
// escapes: "%C3%A9" is a single "é".
QString percentDecode(const QString& text) {
    // Written out because Qt turns a "%" without two hex digits into a wrong character.
    const QByteArray encoded = text.toUtf8();
    QByteArray bytes;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const auto isHex = [&](qsizetype at) {
            return at < encoded.size() && std::isxdigit(static_cast<unsigned char>(encoded[at]));
        };
        // Any other "%" stays as it is, so "100%" comes out unchanged.
        if (encoded[i] == '%' && isHex(i + 1) && isHex(i + 2)) {
            bytes += QByteArray::fromHex(encoded.mid(i + 1, 2));
            i += 2;
        } else {
            bytes += encoded[i];
        }
    }
    return QString::fromUtf8(bytes);
}

QByteArray formEncode(const Value& fields) {
    QStringList pairs;
    for (const auto& [name, value] : fields.fields())
        pairs.append(percentEncode(name) + '=' + percentEncode(value.toText()));
    return pairs.join('&').toLatin1();
}

// "+" is replaced before decoding, so that an encoded "%2B" remains a plus. Only the first "="
// separates: "a=b=c" gives `a` the text "b=c".
Value formDecode(const QString& query) {
    Value fields = Value::record();
    for (const QString& pair : QString(query).replace('+', ' ').split('&', Qt::SkipEmptyParts))
        fields.set(percentDecode(pair.section('=', 0, 0)), percentDecode(pair.section('=', 1)));
    return fields;
}

bool isWebAddress(const QString& url) {
    const QUrl address(url);
    return address.isValid() && !address.host().isEmpty() &&
           (address.scheme() == "http" || address.scheme() == "https");
}

QString addressForLog(const QString& url) {
    const QUrl address(url);
    if (!address.isValid() || address.host().isEmpty())
        return "(no web address)";
    return address.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

}  // namespace platform
