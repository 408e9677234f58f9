/*
 * Checks the shared helpers at borderline inputs: empty against missing, whole against partial
 * matches, found against not found. Callbacks write into locals that are read right after the
 * call, so these tests rely on a callback running before the helper returns.
 */
#include "core/utils/utils.h"

#include "core/utils/class_utils.h"
#include "core/utils/json_utils.h"
#include "core/utils/url_utils.h"
#include "platform/display/stage.h"
#include "support/testing.h"

namespace core {
namespace {

TEST(JSONUtils, AFieldCountsUnlessItsTextFormIsEmpty) {
    const Value reply = JSONUtils::parse(
        R"({"zero":0, "no":false, "record":{}, "pair":["",""], "empty":"", "null":null, "list":[], "one":[""]})");
    for (const char* key : {"zero", "no", "record", "pair"})
        EXPECT_EQ(JSONUtils::returnValue(reply, key, 5), reply[key]) << key;
    // In text form two empty items still have something between them, so "pair" counts above,
    // while "one" comes out empty and gives the default, as a missing field does.
    for (const char* key : {"empty", "null", "list", "one", "missing"})
        EXPECT_EQ(JSONUtils::returnValue(reply, key, 5), Value(5)) << key;
    EXPECT_EQ(JSONUtils::returnValue({}, "zero"), Value(""));
}

TEST(JSONUtils, ReportsBadTextOnlyThroughTheCallback) {
    QStringList reasons;
    const Callback<const QString&> note{Owner::process(), [&](const QString& why) { reasons.append(why); }};
    EXPECT_TRUE(JSONUtils::parse("null", note).isNull());
    EXPECT_TRUE(JSONUtils::parse("<html>").isAbsent());
    EXPECT_TRUE(JSONUtils::parse("{", note).isAbsent());
    // Only the cut "{" adds a reason: null is valid JSON and gives a null value rather than an
    // absent one, and the markup was parsed without a callback.
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_NE(reasons[0], "");
}

TEST(Utils, AnEmailAddressMustMatchAsAWhole) {
    for (const char* good : {"ab@cd.ef", "Ann.Lee-2@Mail.Example.ORG"})
        EXPECT_TRUE(Utils::isValidEmail(good)) << good;
    for (const char* bad :
         {"a@cd.ef", "1b@cd.ef", "ab@c.ef", "ab@cd.e1", "ab@cd.ef\n", " ab@cd.ef", "aя@cd.ef"})
        EXPECT_FALSE(Utils::isValidEmail(bad)) << bad;
}

TEST(Utils, TransliteratesCapitalsAsCapitals) {
    // One capital can become several, Щ giving SCH, while ъ gives nothing, so Объём shrinks to
    // Obem.
    EXPECT_EQ(Utils::translit("Щука, Ёж & Объём 7"), "SCHuka, Eg & Obem 7");
    EXPECT_EQ(Utils::translit("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"), "abvgdeegzijklmnoprstufhcchshschyeuya");
}

TEST(Utils, NoCacheIsTheTimeInMilliseconds) {
    Clock::freeze(QDateTime::fromMSecsSinceEpoch(1'700'000'000'123));
    EXPECT_EQ(Utils::noCache(), "?1700000000123");
}

TEST(URLUtils, CutsAtTheFirstDelimiterIfThereIsOne) {
    EXPECT_EQ(URLUtils::getQueryString("/a?b=1?c"), "b=1?c");
    EXPECT_EQ(URLUtils::getQueryString("/a?b=1", "#"), "/a?b=1");
}

TEST(ClassUtils, AnswersNothingForWhatDoesNotExist) {
    QString failure;
    const Callback<const QString&> fail{Owner::process(), [&](const QString& why) { failure = why; }};
    EXPECT_TRUE(ClassUtils::createObjectByDefinition(Library::PLAIN, fail));
    EXPECT_EQ(failure, "");
    EXPECT_FALSE(ClassUtils::createObjectByDefinition("Nowhere", fail));
    EXPECT_EQ(failure, "There is no source class Nowhere");

    // The return type names the method, so the lambda accepts only a type that has it; the empty
    // body never calls it.
    const auto keyboard = [](auto& node) -> decltype(node.requestKeyboard()) {};
    EXPECT_TRUE(ClassUtils::methodExists(make<Stage>(QSize(1, 1)), keyboard));
    EXPECT_FALSE(ClassUtils::methodExists(make<Container>(), keyboard));
    EXPECT_TRUE(ClassUtils::methodExists(Value::record({{"a", nullptr}}), "a"));
    EXPECT_FALSE(ClassUtils::methodExists(Value(), "a"));
}

}  // namespace
}  // namespace core
