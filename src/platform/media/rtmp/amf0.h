// The value format of the live-media protocol's commands and data messages, to and from `Value`.
#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include "platform/base/value.h"

namespace platform::rtmp {

/// How deeply objects and arrays may nest, and how many values one message may hold in all.
inline constexpr int MAX_AMF_DEPTH = 32;
inline constexpr qsizetype MAX_AMF_VALUES = 1 << 16;

/// Writes the values one after another: absent as undefined, lists as strict arrays, records as objects,
/// texts longer than 65535 bytes as long strings. Fields with an empty name cannot be written and are left
/// out. Throws `std::length_error` for nesting beyond
/// `MAX_AMF_DEPTH`.
QByteArray writeAmf0(const QList<Value>& values);

/// Reads values up to the last byte. Nothing when the bytes are cut short or break the format, when they
/// use a kind of value that this client does not take (references, typed objects, the later format), or
/// when they go beyond the limits above. Dates come as their milliseconds; both kinds of array with keys
/// come as records.
std::optional<QList<Value>> readAmf0(QByteArrayView bytes);

}  // namespace platform::rtmp
