#include "platform/base/value.h"

#include "support/testing.h"

namespace platform {
namespace {

Value json(const char* text) {
    return parseJson(text).value();
}

TEST(Value, ReadsLooselyWhateverAServerSends) {
    const struct {
        const char* json;
        const char* text;
        bool truthy;
        int64_t whole;
    } cases[] = {
        {"null", "", false, 0},
        {"true", "true", true, 1},
        {"0", "0", false, 0},
        {"-7.9", "-7.9", true, -7},
        {"12.0", "12", true, 12},
        {"\"\"", "", false, 0},
        {"\" 42 \"", " 42 ", true, 42},
        {"\"0\"", "0", true, 0},
        {"\"4x\"", "4x", true, 0},
        {"1e300", "1e+300", true, 0},
        {"[]", "", true, 0},
        {"[1,[2,null]]", "1,2,", true, 0},
        {"{}", "[record]", true, 0},
        {"\"9007199254740993\"", "9007199254740993", true, 9007199254740993},
    };
    for (const auto& [source, text, truthy, whole] : cases) {
        const Value value = json(source);
        EXPECT_EQ(value.toText(), text) << source;
        EXPECT_EQ(value.isTruthy(), truthy) << source;
        EXPECT_EQ(value.toInt64(), whole) << source;
        EXPECT_TRUE(value["a"]["b"].at(3).isAbsent()) << source;
    }
}

TEST(Value, SharesListsAndRecordsByReference) {
    Value record = Value::record({{"a", 1}, {"bans", Value::list()}, {"c", 3}});
    const Value alias = record;
    record["bans"].append("spam");
    record.remove("a");
    record.set("c", 4);
    EXPECT_EQ(toJson(alias), R"({"bans":["spam"],"c":4})");
    EXPECT_TRUE(alias.isSameAs(record));
    EXPECT_FALSE(json(R"({"c":4.0,"bans":["spam"]})").isSameAs(record));
    EXPECT_EQ(json(R"({"c":4.0,"bans":["spam"]})"), record);
}

TEST(Json, KeepsKeyOrderAndLargeIds) {
    const char* text = R"({"z":9223372036854775807,"a":[-1.5,null,true],"имя":"\"Ю\"\n"})";
    EXPECT_EQ(toJson(json(text)), text);
    EXPECT_EQ(json("18446744073709551615").toText(), "18446744073709551615");
}

TEST(Json, RefusesBadTextWithoutQuotingIt) {
    const QByteArray cases[] = {"",
                                "{\"secret\":",
                                "secret",
                                "1 2",
                                "\"\xff\"",
                                QByteArray(100'000, '[') + QByteArray(100'000, ']'),
                                '"' + QByteArray(MAX_JSON_BYTES, 'x') + '"'};
    for (const QByteArray& text : cases) {
        QString error;
        EXPECT_FALSE(parseJson(text, &error)) << text.left(20).toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(error.contains("secret"));
    }
}

}  // namespace
}  // namespace platform
