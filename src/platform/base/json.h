// JSON text to and from `Value`.
#pragma once

#include <optional>

#include <QByteArray>

#include "platform/base/value.h"

namespace platform {

constexpr int MAX_JSON_DEPTH = 128;
constexpr qsizetype MAX_JSON_BYTES = 8 << 20;
/// What the values read from one text may take, in bytes, as `jsonCost` counts them; reading stops as soon
/// as the count goes beyond it. The length alone bounded little: eight megabytes of empty records took
/// 300 MiB, and of records of one field 2 GiB. The count is within a few percent of what reading keeps, so
/// no reply takes much more than this (a long list may need as much again for a moment while it grows). A
/// text of MAX_JSON_BYTES takes 16 MiB, and a player search of 20,000 players 26 MiB, with room to spare.
constexpr qsizetype MAX_JSON_COST = 40 << 20;

/// Reads UTF-8 JSON. Text that is malformed or beyond the three limits gives no value, and the reason in
/// `error`; the reason never quotes the text, which may hold secrets.
std::optional<Value> parseJson(const QByteArray& text, QString* error = nullptr);

/// What `value` takes in memory, as reading counts it against MAX_JSON_COST while it builds the value. A
/// record read from a text that repeats a key counted the value that the repeat replaced as well.
qsizetype jsonCost(const Value& value);

/// Writes compact UTF-8 JSON with the keys in their order. Absent fields are left out; NaN becomes null.
QByteArray toJson(const Value& value);

}  // namespace platform
