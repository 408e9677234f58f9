/*
 * Turns lists of `Value` into AMF0 bytes and back. A value is a marker byte and its content, and
 * since records and lists hold further values, both directions recurse with a depth that grows by
 * one at each level. The writer appends to one buffer and throws on nesting that is too deep. The
 * reader moves forward through the input and answers the first problem with an empty optional,
 * which its callers pass up.
 */
#include "platform/media/rtmp/amf0.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include <QtEndian>

namespace platform::rtmp {
namespace {

enum Marker : quint8 {
    NUMBER = 0x00,
    BOOLEAN = 0x01,
    STRING = 0x02,
    OBJECT = 0x03,
    NULL_VALUE = 0x05,
    UNDEFINED = 0x06,
    ECMA_ARRAY = 0x08,
    OBJECT_END = 0x09,
    STRICT_ARRAY = 0x0A,
    DATE = 0x0B,
    LONG_STRING = 0x0C,
};

constexpr qsizetype SHORT_TEXT_BYTES = 0xFFFF;

class Writer {
public:
    QByteArray bytes;

    // A top-level value has depth 0, so 32 containers may sit inside one another; the reader draws
    // the line at the same place.
    void value(const Value& value, int depth) {
        if (value.isRecord() || value.isList()) {
            if (depth >= MAX_AMF_DEPTH)
                throw std::length_error("A value is nested too deeply for a media command");
        }
        if (value.isAbsent()) {
            marker(UNDEFINED);
        } else if (value.isNull()) {
            marker(NULL_VALUE);
        } else if (value.isBool()) {
            marker(BOOLEAN);
            bytes.append(char(value.isTruthy() ? 1 : 0));
        } else if (value.isNumber()) {
            marker(NUMBER);
            number(value.toNumber());
        } else if (value.isText()) {
            // The UTF-8 size decides, not the number of characters: 65535 bytes go out as a short
            // string, 65536 as a long one.
            const QByteArray text = value.toText().toUtf8();
            marker(text.size() > SHORT_TEXT_BYTES ? LONG_STRING : STRING);
            string(text, text.size() > SHORT_TEXT_BYTES);
        } else if (value.isList()) {
            marker(STRICT_ARRAY);
            whole<quint32>(quint32(value.size()));
            for (const Value& item : value.items())
                this->value(item, depth + 1);
        } else {
            marker(OBJECT);
            for (const auto& [key, field] : value.fields()) {
                // An empty name is what ends an object.
                if (key.isEmpty())
                    continue;
                // Names have no long form, so what does not fit a two-byte length is cut off.
                string(key.toUtf8().left(SHORT_TEXT_BYTES), false);
                this->value(field, depth + 1);
            }
            // Closes the object with the bytes 00 00 09.
            string({}, false);
            marker(OBJECT_END);
        }
    }

private:
    void marker(Marker kind) { bytes.append(char(kind)); }

    template <class T>
    void whole(T number) {
        const T big = qToBigEndian(number);
        bytes.append(reinterpret_cast<const char*>(&big), sizeof big);
    }

    // The bits of the double go out high byte first: 1.0 becomes 3F F0 and six zero bytes.
    void number(double number) { whole(std::bit_cast<quint64>(number)); }

    void string(const QByteArray& text, bool isLong) {
        if (isLong)
            whole<quint32>(quint32(text.size()));
        else
            whole<quint16>(quint16(text.size()));
        bytes.append(text);
    }
};

/// Every step checks what is left before it reads, so no length in the input is trusted.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

    bool atEnd() const { return at_ == bytes_.size(); }

    std::optional<Value> value(int depth) {
        // Nested values count too, and the count runs on over the whole message: the 65536th value
        // is still read, the next one is refused.
        if (++count_ > MAX_AMF_VALUES)
            return std::nullopt;
        const auto kind = whole<quint8>();
        if (!kind)
            return std::nullopt;
        switch (*kind) {
        case NUMBER:
            return number();
        case BOOLEAN:
            if (const auto flag = whole<quint8>())
                return Value(*flag != 0);
            return std::nullopt;
        case STRING:
            return text(whole<quint16>());
        case LONG_STRING:
            return text(whole<quint32>());
        case NULL_VALUE:
            return Value(nullptr);
        case UNDEFINED:
            return Value();
        case OBJECT:
            return fields(depth);
        case ECMA_ARRAY:
            // The count that leads the fields is only a hint; the end marker is what counts.
            if (!whole<quint32>())
                return std::nullopt;
            return fields(depth);
        case STRICT_ARRAY:
            return items(depth);
        case DATE: {
            const auto milliseconds = number();
            // The time zone is obsolete and always ignored.
            if (!milliseconds || !whole<quint16>())
                return std::nullopt;
            return milliseconds;
        }
        default:
            return std::nullopt;
        }
    }

private:
    template <class T>
    std::optional<T> whole() {
        // `at_` never passes the end, so the difference cannot be negative. It moves only when the
        // read succeeds.
        if (bytes_.size() - at_ < qsizetype(sizeof(T)))
            return std::nullopt;
        const T number = qFromBigEndian<T>(bytes_.data() + at_);
        at_ += sizeof(T);
        return number;
    }

    std::optional<Value> number() {
        if (const auto bits = whole<quint64>())
            return Value(std::bit_cast<double>(*bits));
        return std::nullopt;
    }

    template <class T>
    std::optional<QByteArrayView> span(std::optional<T> length) {
        // Compared as unsigned 64-bit numbers before any narrowing, so a length of 0xFFFFFFFF is
        // seen as too long and not as negative.
        if (!length || quint64(bytes_.size() - at_) < *length)
            return std::nullopt;
        // This is a view into the caller's bytes; the text is copied out by `fromUtf8`.
        const QByteArrayView part = bytes_.sliced(at_, qsizetype(*length));
        at_ += qsizetype(*length);
        return part;
    }

    template <class T>
    std::optional<Value> text(std::optional<T> length) {
        if (const auto part = span(length))
            return Value(QString::fromUtf8(*part));
        return std::nullopt;
    }

    // Reads pairs of name and value up to an empty name. The bytes 00 01 61 05 00 00 09 give a
    // field `a` that holds null, and then the end.
    std::optional<Value> fields(int depth) {
        // The limit also bounds the recursion, and with it the stack that an input can use up.
        if (depth >= MAX_AMF_DEPTH)
            return std::nullopt;
        Value record = Value::record();
        while (true) {
            const auto key = span(whole<quint16>());
            if (!key)
                return std::nullopt;
            if (key->isEmpty()) {
                const auto end = whole<quint8>();
                // Input that stops here leaves `end` empty, which equals no marker, so it fails as
                // well.
                return end == OBJECT_END ? std::optional(record) : std::nullopt;
            }
            auto field = value(depth + 1);
            if (!field)
                return std::nullopt;
            record.set(QString::fromUtf8(*key), std::move(*field));
        }
    }

    std::optional<Value> items(int depth) {
        // With four bytes left, a count of 5 is refused here, while 4 goes on to the loop.
        const auto count = whole<quint32>();
        // Each item takes at least one byte, so a count beyond what is left is a lie.
        if (depth >= MAX_AMF_DEPTH || !count || *count > quint64(bytes_.size() - at_))
            return std::nullopt;
        // Not reserved ahead: the count is the sender's word, and the values that follow are what counts.
        QList<Value> list;
        for (quint32 index = 0; index < *count; ++index) {
            auto item = value(depth + 1);
            if (!item)
                return std::nullopt;
            list.append(std::move(*item));
        }
        return Value::list(std::move(list));
    }

    QByteArrayView bytes_;
    qsizetype at_ = 0;
    qsizetype count_ = 0;
};

}  // namespace

// When a value throws, the writer goes with it, so no half-written bytes get out.
QByteArray writeAmf0(const QList<Value>& values) {
    Writer writer;
    for (const Value& value : values)
        writer.value(value, 0);
    return writer.bytes;
}

// Empty input gives an empty list, which is not the same as nothing. One reader serves the whole
// message, so the limit on values covers them all, and a failure also discards the values already
// read.
std::optional<QList<Value>> readAmf0(QByteArrayView bytes) {
    Reader reader(bytes);
    QList<Value> values;
    while (!reader.atEnd()) {
        auto value = reader.value(0);
        if (!value)
            return std::nullopt;
        values.append(std::move(*value));
    }
    return values;
}

}  // namespace platform::rtmp
