#include "account/social/oauth_signature.h"

#include <algorithm>

#include <QStringList>

#include "platform/base/digest.h"
#include "platform/net/url.h"

namespace account {

QString prepareParams(const QList<OAuthParameter>& parameters) {
    QList<OAuthParameter> encoded;
    for (const auto& [name, value] : parameters)
        encoded.append({percentEncode(name), percentEncode(value)});
    std::sort(encoded.begin(), encoded.end());
    QStringList pairs;
    for (const auto& [name, value] : encoded)
        pairs.append(name + '=' + value);
    return pairs.join('&');
}

QString prepareBaseString(const QString& method, const QString& address, const QString& parameterText) {
    return method + '&' + percentEncode(address) + '&' + percentEncode(parameterText);
}

QString signingKey(const QString& consumerSecret, const QString& tokenSecret) {
    return percentEncode(consumerSecret) + '&' + percentEncode(tokenSecret);
}

QString getSignature(const QString& method, const QString& address, const QList<OAuthParameter>& parameters,
                     const QString& consumerSecret, const QString& tokenSecret) {
    const QString baseString = prepareBaseString(method, address, prepareParams(parameters));
    return QString::fromLatin1(hmacSha1(signingKey(consumerSecret, tokenSecret), baseString).toBase64());
}

}  // namespace account
