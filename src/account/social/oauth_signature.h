// The HMAC-SHA1 signature of OAuth 1.0, with which Twitter's requests are signed.
#pragma once

#include <QList>
#include <QString>

#include "account/prelude.h"

namespace account {

using OAuthParameter = std::pair<QString, QString>;

/// The parameters, each name and value percent-encoded, sorted by name (then by value), each written as
/// "name=value", and joined by "&".
QString prepareParams(const QList<OAuthParameter>& parameters);
/// The method, the address without its query, and the parameter text, the last two encoded, joined by "&".
QString prepareBaseString(const QString& method, const QString& address, const QString& parameterText);
/// The encoded consumer secret, "&", and the encoded token secret; the "&" stands also without a token.
QString signingKey(const QString& consumerSecret, const QString& tokenSecret);
/// Base64 of the HMAC-SHA1 of the base string under the signing key.
QString getSignature(const QString& method, const QString& address, const QList<OAuthParameter>& parameters,
                     const QString& consumerSecret, const QString& tokenSecret);

}  // namespace account
