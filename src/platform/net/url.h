// Percent and form encoding.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/base/value.h"

namespace platform {

/// UTF-8, with every byte but letters, digits and "-._~" written as "%" and two upper-case hex digits.
QString percentEncode(const QString& text);
QString percentDecode(const QString& text);

/// The fields of a record in their order and text form, as "name=value" joined by "&".
QByteArray formEncode(const Value& fields);
/// The record of texts that a query or a form body holds; "+" reads as a space.
Value formDecode(const QString& query);

/// Whether this is a well-formed http or https address, the only kinds that a server may point us to.
bool isWebAddress(const QString& url);
/// Scheme, host, port and path alone: the form in which an address may be logged.
QString addressForLog(const QString& url);

}  // namespace platform
