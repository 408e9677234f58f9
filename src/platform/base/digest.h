// The digests that the game's servers and the social networks ask for, and the one that stands for a
// secret kept on disk. Texts are hashed as UTF-8.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QString>

namespace platform {

/// 32 lower-case hexadecimal digits.
inline QString md5Hex(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex();
}

/// 64 lower-case hexadecimal digits.
inline QString sha256Hex(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
}

inline QByteArray hmacSha1(const QString& key, const QString& text) {
    return QMessageAuthenticationCode::hash(text.toUtf8(), key.toUtf8(), QCryptographicHash::Sha1);
}

}  // namespace platform
