/*
 * Checks the AMF0 reader and writer against each other, against fixed byte sequences, and against
 * input they must refuse. Round trips alone would miss an error made alike on both sides, which is
 * why the byte cases exist. The reader reports bad input as an empty optional, while the writer
 * throws.
 */
#include "platform/media/rtmp/amf0.h"

#include "support/testing.h"

namespace platform::rtmp {
namespace {

// fromHex skips spaces, so the cases can group their digits by field.
QByteArray bytes(const QByteArray& hex) {
    return QByteArray::fromHex(hex);
}

// Each 0a00000001 is an array of one element, which is the next array; the innermost holds null
// (05). Depth 2 gives 0a00000001 0a00000001 05.
QByteArray nestedArrays(int depth) {
    return bytes(QByteArray("0a00000001").repeated(depth) + "05");
}

TEST(Amf0, EveryKindOfValueComesBackAsItWent) {
    const Value nested =
        Value::record({{"list", Value::list({1, "two", Value::record({{"deep", Value::list({nullptr})}})})},
                       {"flag", false}});
    // The 70000 letters take 140000 bytes in UTF-8, more than the two-byte length of a short
    // string can count.
    const Value cases[] = {
        Value(),         nullptr,       true,   false, 0.0,       -1.5,
        1e300,           4294967296.0,  42,     "",    "Тирра ☃", QString(70000, u'я'),
        Value::record(), Value::list(), nested,
    };
    for (const Value& value : cases) {
        // The second value shows that the reader stopped exactly where the first one ended.
        const auto read = readAmf0(writeAmf0({value, "after"}));
        ASSERT_TRUE(read) << toJson(value).left(80).toStdString();
        EXPECT_EQ(*read, (QList<Value>{value, "after"})) << toJson(value).left(80).toStdString();
    }
    // An empty name opens the end mark of an object (0000 09), so an entry with such a name cannot
    // be kept and is dropped; its neighbours survive.
    EXPECT_EQ(readAmf0(writeAmf0({Value::record({{"", 1}, {"b", 2}})})),
              QList<Value>{Value::record({{"b", 2}})});
}

TEST(Amf0, BytesFollowTheFormat) {
    // `alsoWritten` is false for forms that are only read: their values are written in another
    // form, a date as a plain number for instance.
    struct Case {
        const char* hex;
        QList<Value> values;
        bool alsoWritten;
    };
    const Case cases[] = {
        {"003ff0000000000000 0101 020002 6162 05 06", {1, true, "ab", nullptr, Value()}, true},
        {"03 0001 61 003ff0000000000000 0001 62 0101 000009", {Value::record({{"a", 1}, {"b", true}})}, true},
        {"0a00000002 0100 020000", {Value::list({false, ""})}, true},
        // Kinds that only the server sends: arrays with keys (whose count is only a hint), dates, and long
        // strings below the length that needs them.
        {"08 00000005 0001 61 020001 62 000009", {Value::record({{"a", "b"}})}, false},
        {"0b 3ff0000000000000 0000", {1}, false},
        {"0c 00000002 6162", {"ab"}, false},
    };
    for (const Case& test : cases) {
        const QByteArray expected = bytes(test.hex);
        EXPECT_EQ(readAmf0(expected), test.values) << test.hex;
        if (test.alsoWritten) {
            EXPECT_EQ(writeAmf0(test.values).toHex(), expected.toHex()) << test.hex;
        }
    }
    // 65536 bytes is one more than a short string can hold, so the long marker 0c and a four-byte
    // length are due.
    const QString longText(0x10000, u'a');
    EXPECT_EQ(writeAmf0({longText}).first(5), bytes("0c00010000"));
}

TEST(Amf0, RefusesWhatItCannotTakeAndStaysWithinItsLimits) {
    // Lengths of ffffffff announce over four billion bytes or elements where one byte follows, so
    // a length has to be checked against what is left.
    const std::pair<const char*, QByteArray> refused[] = {
        {"cut number", bytes("003ff0")},
        {"cut boolean", bytes("01")},
        {"string beyond the end", bytes("020005 6162")},
        {"long string beyond the end", bytes("0cffffffff 61")},
        {"object without its end", bytes("03 0001 61 05")},
        {"empty name without the end", bytes("03 0000 05")},
        {"array with keys without its end", bytes("08 00000000")},
        {"end marker on its own", bytes("09")},
        {"strict array longer than the bytes", bytes("0affffffff 05")},
        {"reference", bytes("07 0001")},
        {"movie clip", bytes("04")},
        {"unsupported", bytes("0d")},
        {"record set", bytes("0e")},
        {"XML document", bytes("0f 00000000")},
        {"typed object", bytes("10 0001 61 000009")},
        {"later format", bytes("11 01")},
        {"nested too deeply", nestedArrays(MAX_AMF_DEPTH + 1)},
        {"too many values", bytes("0a00010001") + QByteArray(MAX_AMF_VALUES + 1, 0x05)},
    };
    for (const auto& [name, input] : refused)
        EXPECT_EQ(readAmf0(input), std::nullopt) << name;

    EXPECT_TRUE(readAmf0(nestedArrays(MAX_AMF_DEPTH)));
    // The array itself counts as a value, hence one null fewer than the limit. The count in the
    // header, 0xffff = 65535, must match the number of nulls.
    EXPECT_TRUE(readAmf0(bytes("0a0000ffff") + QByteArray(MAX_AMF_VALUES - 1, 0x05)));
    Value deep = nullptr;
    // The loop runs MAX_AMF_DEPTH + 1 times, which makes one list more than the reader accepts
    // above.
    for (int depth = 0; depth <= MAX_AMF_DEPTH; ++depth)
        deep = Value::list({deep});
    EXPECT_THROW(writeAmf0({deep}), std::length_error);
}

}  // namespace
}  // namespace platform::rtmp
