/*
 * Pins down how loosely typed values convert, share and compare, and how JSON text is turned into
 * them and back. Small literals are parsed through a helper that insists on success, while the
 * tests of refusals call the parser directly and look at its error text. The last test builds
 * large replies and compares real heap growth with the parser's own cost estimate, so a change to
 * how values are stored may need new limits there.
 */
#include "platform/base/value.h"

#include <malloc.h>

#include "support/testing.h"

#ifdef __SANITIZE_ADDRESS__
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace platform {
namespace {

Value json(const char* text) {
    // A refused text makes value() throw, so a mistyped literal fails the test at once instead of
    // passing on an absent value.
    return parseJson(text).value();
}

/// What the heap holds at the moment, as the allocator counts it.
std::size_t heldBytes() {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer replaces the allocator, so the C library's own counters would not see these
    // allocations.
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped on their own and counted in hblkhd, not in uordblks; without the
    // second term a text of many megabytes would seem to cost nothing.
    return info.uordblks + info.hblkhd;
#endif
}

QByteArray listOf(qsizetype count, const QByteArray& item) {
    QByteArray text = "[";
    // This is the exact length: count items, count - 1 commas and two brackets. Three "[]" give 3
    // * 3 + 1 = 10 bytes, "[[],[],[]]".
    text.reserve(count * (item.size() + 1) + 1);
    for (qsizetype index = 0; index < count; ++index)
        text.append(index ? "," : "").append(item);
    return text + ']';
}

/// A reply of the player search, whose users are keyed by their ids.
QByteArray playerSearch(qsizetype count, const QByteArray& player) {
    QByteArray users;
    for (qsizetype id = 10'000'000; id < 10'000'000 + count; ++id)
        users.append(users.isEmpty() ? "\"" : ",\"")
            .append(QByteArray::number(id))
            .append("\":")
            .append(player);
    return R"({"result":true,"users":{)" + users + "}}";
}

/// A player as the search service sends one.
constexpr char PLAYER[] = R"({"room_name":"Kiss 12","server_ip":"127.0.0.1:40000/live","name":"Дмитрий",)"
                          R"("age":23,"city":"Москва","sex":"male","id_room":101,"vc_id":"44"})";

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
    // The rows hold some uneven rules: the number 0 is false but the text "0" is true, text that
    // is not wholly a number counts as 0, and so does 1e300, which no 64-bit integer can hold.
    // 9007199254740993 is 2^53 + 1, which a detour through double would round.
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
    // Setting a key that exists keeps its place, so "c" still follows "bans" in the text below.
    record.set("c", 4);
    EXPECT_EQ(toJson(alias), R"({"bans":["spam"],"c":4})");
    EXPECT_TRUE(alias.isSameAs(record));
    EXPECT_FALSE(json(R"({"c":4.0,"bans":["spam"]})").isSameAs(record));
    // Equality goes by content, whatever the order of keys and whether a number was written 4 or
    // 4.0, whereas isSameAs asks for the very same record.
    EXPECT_EQ(json(R"({"c":4.0,"bans":["spam"]})"), record);
}

TEST(Json, KeepsKeyOrderAndLargeIds) {
    const char* text = R"({"z":9223372036854775807,"a":[-1.5,null,true],"имя":"\"Ю\"\n"})";
    EXPECT_EQ(toJson(json(text)), text);
    EXPECT_EQ(json("18446744073709551615").toText(), "18446744073709551615");
    // Reals around the 64-bit limits have to survive being written and read back: 1.5e19 lies
    // between the signed and the unsigned maximum, and -9.3e18 below the signed minimum.
    for (const char* real : {"[1.5e19]", "[-9.3e18]", "[9223386744073701555.616]"}) {
        const Value value = json(real);
        EXPECT_EQ(json(toJson(value).constData()), value) << real;
    }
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
        // Two of the texts contain this word; an error that quoted its input could carry private
        // data into a log.
        EXPECT_FALSE(error.contains("secret"));
    }
}

TEST(Json, ReadsRepliesThatBuildWithinTheBoundAndRefusesTheRest) {
    // One level short of the limit, because listOf puts its own list around these and so reaches
    // the limit exactly.
    const QByteArray deepest = QByteArray(MAX_JSON_DEPTH - 1, '[') + QByteArray(MAX_JSON_DEPTH - 1, ']');
    const qsizetype first = jsonCost(json("[[]]"));
    // Finds the longest list of empty lists that the bound admits, taking the cost to grow evenly
    // with each item. If one item cost 100, each further one 40 and the bound were 1000, this
    // would give 1 + 900 / 40 = 23, costing 980, and a 24th would go over.
    const qsizetype most = 1 + (MAX_JSON_COST - first) / (jsonCost(json("[[],[]]")) - first);
    const struct {
        const char* reply;
        QByteArray text;
        int mostMiB;  // 0: refused
    } cases[] = {
        {"a search of 20,000 players", playerSearch(20'000, PLAYER), 28},
        {"a search of 20,000 empty records", playerSearch(20'000, "{}"), 5},
        {"lists nested as deep as allowed", listOf(300, deepest), 6},
        {"a text as long as allowed", '"' + QByteArray(MAX_JSON_BYTES - 2, 'x') + '"', 17},
        {"as many empty lists as the bound allows", listOf(most, "[]"), 44},
        {"one more", listOf(most + 1, "[]"), 0},
        {"empty records as long as allowed", listOf(MAX_JSON_BYTES / 3 - 1, "{}"), 0},
    };
    for (const auto& [reply, text, mostMiB] : cases) {
        QString error;
        // Taken after the text is built, so the difference below is what the parsed value itself
        // holds.
        const std::size_t before = heldBytes();
        const std::optional<Value> value = parseJson(text, &error);
        EXPECT_EQ(value.has_value(), mostMiB > 0) << reply << ": " << error;
        if (value) {
            EXPECT_LE(jsonCost(*value), MAX_JSON_COST) << reply;
            EXPECT_LE(heldBytes() - before, std::size_t(mostMiB) << 20) << reply;
        } else {
            // The refused texts are within the allowed length, so it must be the cost that stops
            // them: MAX_JSON_BYTES / 3 - 1 records of three bytes, with the comma, come to at most
            // MAX_JSON_BYTES - 2.
            EXPECT_EQ(error, "JSON would take too much memory") << reply;
        }
    }
}

}  // namespace
}  // namespace platform
