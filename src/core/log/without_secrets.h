// The form in which a server's reply may be logged.
#pragma once

#include <QString>

namespace core {

/// The JSON text without the fields that hold session ids, cookies, tokens, passwords or signatures, at any
/// depth, cut for the log. Of a text that is no JSON record or list, where secrets cannot be told apart,
/// only the length.
QString withoutSecrets(const QString& replyText);

}  // namespace core
