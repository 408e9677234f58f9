#include "core/session/session_reply.h"

#include "core/config/app_common_config_new.h"
#include "core/config/app_config.h"
#include "support/testing.h"

namespace core {
namespace {

Value json(const char* text) {
    return parseJson(text).value();
}

TEST(SessionReply, ASignInKeepsOrResetsWhatTheReplyLacks) {
    // These values show the difference: an empty session_id or ban_time in the reply leaves the
    // old one, while a missing is_moder goes back to 0.
    AppConfig::session_id = "kept";
    AppConfig::ban_time = json(R"([{"banned_time": 5}])");
    AppConfig::is_moder = 1;
    Clock::advance(100s);
    SessionReply::takeAfterSignIn(
        json(R"({"session_id": "", "ban_time": [], "id": "42", "vip": {"status": 1, "expire": 3600}})"));

    EXPECT_EQ(AppConfig::session_id, "kept");
    EXPECT_EQ(AppConfig::ban_time.size(), 1);
    EXPECT_EQ(AppConfig::is_moder, 0);
    EXPECT_EQ(AppConfig::private_currency, "TZC");
    EXPECT_EQ(AppConfig::user_id, 42);
    EXPECT_EQ(AppConfig::config_lang_file, "");
    // The expiry counts from the moment the reply was taken, so 3600 - 600 = 3000 seconds are
    // left. Counted from zero on the clock, it would be 2900.
    Clock::advance(600s);
    EXPECT_EQ(AppCommonConfigNew::vipSecondsLeft(), 3000);
}

// The reply does carry a vip status, and isVip must stay 0 all the same. An age of 0 selects no
// age group.
TEST(SessionReply, ARegistrationTakesTheUploadAddressButNoVipStateAndNoRefusedAge) {
    SessionReply::takeAfterRegistration(json(
        R"({"session_id": "s", "age": 0, "vip": {"status": 1}, "flashvars": {"selvarin_url": "https://up/"}})"));
    EXPECT_EQ(AppConfig::session_id, "s");
    EXPECT_EQ(AppConfig::selvarin_url, "https://up/");
    EXPECT_EQ(AppCommonConfigNew::isVip, 0);
    EXPECT_EQ(AppConfig::selectedAgeGroup, -1);
}

TEST(SessionReply, TheUserRecordFillsEveryFieldOfTheAccount) {
    SessionReply::takeUser(json(R"({"userid": "a7f3", "sex": 2, "name": "Алёна", "country_id": "1",
                                    "region_id": 2, "town_id": 4, "bdate": "631152000",
                                    "email": "alena@example.org", "age": 33})"),
                           "not given");
    // Numbers are turned into text so that one list can hold all fields. Some names change on the
    // way: userid lands in site_session_id and town_id in city_id.
    const std::pair<QString, QString> cases[] = {{AppConfig::site_session_id, "a7f3"},
                                                 {QString::number(AppConfig::sex), "2"},
                                                 {AppConfig::name, "Алёна"},
                                                 {QString::number(AppConfig::country_id), "1"},
                                                 {QString::number(AppConfig::region_id), "2"},
                                                 {QString::number(AppConfig::city_id), "4"},
                                                 {AppConfig::bdate, "631152000"},
                                                 {AppConfig::email, "alena@example.org"}};
    for (const auto& [taken, sent] : cases)
        EXPECT_EQ(taken, sent);
    EXPECT_EQ(AppConfig::selectedAgeGroup, -1);
}

TEST(SessionReply, TheTownComesInSeveralShapes) {
    // The town may be plain text or a record, in which name goes before title. Without any, a row
    // of question marks is stored.
    const std::pair<const char*, const char*> cases[] = {{R"({"town": "Porto"})", "Porto"},
                                                         {R"({"town": {"name": "A", "title": "B"}})", "A"},
                                                         {R"({"town": {"title": "B"}})", "B"},
                                                         {"{}", "??????"}};
    for (const auto& [user, town] : cases) {
        SessionReply::takeUser(json(user), "not given");
        EXPECT_EQ(AppCommonConfigNew::town, town);
    }
    EXPECT_EQ(AppConfig::email, "not given");
}

}  // namespace
}  // namespace core
