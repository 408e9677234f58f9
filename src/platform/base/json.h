// JSON text to and from `Value`.
#pragma once

#include <optional>

#include <QByteArray>

#include "platform/base/value.h"

namespace platform {

constexpr int MAX_JSON_DEPTH = 128;
constexpr qsizetype MAX_JSON_BYTES = 8 << 20;

/// Reads UTF-8 JSON. Text that is malformed or beyond the two limits gives no value, and the reason in
/// `error`; the reason never quotes the text, which may hold secrets.
std::optional<Value> parseJson(const QByteArray& text, QString* error = nullptr);

/// Writes compact UTF-8 JSON with the keys in their order. Absent fields are left out; NaN becomes null.
QByteArray toJson(const Value& value);

}  // namespace platform
