// The session check and the game-info document, against the sandbox.

#include "core/config/app_config.h"
#include "core/config/config_loader.h"
#include "core/log/cut_for_log.h"
#include "core/log/without_secrets.h"
#include "core/session/auth_manager.h"
#include "core/settings.h"
#include "platform/net/http.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace core {
namespace {

using support::eventually;
using testing::ElementsAre;

constexpr auto CHECK = "/ajax/auth/2.php";
constexpr auto INFO = "/files/game_info.v2.json";

class GameServer : public testing::Test {
protected:
    GameServer() {
        Http::trustCertificates(sandbox.caCertificate());
        settings().webHost = "site.example";
        settings().videoHost = sandbox.setting("TIRRASOL_VIDEO_HOST");
        AppConfig::applySettings();
    }

    // The handlers append to heard, so the order and number of events can be compared, but they
    // set message only for a CEvent.
    void listen(EventDispatcher& source, std::initializer_list<const char*> types) {
        for (const char* type : types) {
            source.on(type, owner, [this](Event& event) {
                heard.push_back(event.type());
                if (const auto* common = dynamic_cast<CEvent*>(&event))
                    message = common->message;
            });
        }
    }

    /// Every outcome is either announced or logged.
    void awaitOutcome() {
        // Earlier events and lines are dropped here, after the request has been started, so an
        // outcome announced within the starting call itself would be wiped. The wait ends at the
        // first event or log line. A failed ASSERT leaves this method alone, and the test goes on.
        heard.clear();
        message = {};
        log.lines.clear();
        ASSERT_TRUE(eventually([&] { return !heard.empty() || !log.lines.isEmpty(); }));
    }

    support::Sandbox sandbox{BUILD_DIR "/www"};
    support::LogCapture log;
    Ptr<Object> owner = make<Object>();
    std::vector<std::string> heard;
    Value message;
};

class SessionCheck : public GameServer {
protected:
    void check(const QString& login = "") {
        {
            // The block drops the test's own pointer to the manager before the wait, so the
            // outcome has to arrive without it.
            const auto manager = make<AuthManager>();
            listen(*manager, {AuthManager::GET_AUTH, AuthManager::SERVER_ERROR});
            manager->checkData(Value::record({{"login", login}, {"site_session_id", ""}}));
        }
        awaitOutcome();
    }
};

TEST_F(SessionCheck, PassesForNobodyAndFailsForAStranger) {
    check();
    EXPECT_EQ(message["rezult"], Value("true"));
    EXPECT_EQ(message["flashvars"]["rooms_files"].toText(), AppConfig::gifts_link);

    // The ampersand has to be escaped on the way, or the login would end in front of it. No reply
    // is scripted, so the sandbox itself turns this login away.
    check("Аня & co");
    EXPECT_EQ(message["rezult"], Value("false"));
    const support::SeenRequest request = sandbox.requests(CHECK).last();
    EXPECT_EQ(request.query, "domain=site.example");
    EXPECT_EQ(request.parameters["login"], "Аня & co");
}

TEST_F(SessionCheck, TellsItsOutcomesApartAndLogsNoSession) {
    // A body that arrives but cannot be parsed, like the one with its quote left open, still gives
    // getAuth, with an unset message, while an empty body is a serverError. For serverError the
    // message here is a fragment to look for, not the whole text.
    const struct {
        support::Script reply;
        std::vector<std::string> events;
        Value message;
    } cases[] = {
        {{.body = R"({"session_id":"hush"})"}, {"getAuth"}, Value::record({{"session_id", "hush"}})},
        {{.body = R"({"session_id":"hush)"}, {"getAuth"}, {}},
        // A failure carries its description, which names the status.
        {{.status = 503, .body = "{}"}, {"serverError"}, "status 503"},
        {{.body = ""}, {"serverError"}, "empty"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.reply.body->toStdString());
        sandbox.script(CHECK, expected.reply);
        check();
        EXPECT_EQ(heard, expected.events);
        if (heard == std::vector<std::string>{"serverError"})
            EXPECT_TRUE(message.toText().contains(expected.message.toText()))
                << message.toText().toStdString();
        else
            EXPECT_EQ(message, expected.message);
        EXPECT_FALSE(log.lines.join('\n').contains("hush"));
    }
}

TEST_F(SessionCheck, LogsAReplyCutAndReadsNoneThatWouldTakeTooMuchMemory) {
    // One ban takes 39 bytes and a comma, so 1,000 bans make about 40 kB and 120,000 about 4.8 MB.
    // The larger reply is well formed too, but it is announced with nothing read, so its ban_time
    // has size 0.
    const auto banList = [](int bans) {
        QByteArray list;
        for (int ban = 0; ban < bans; ++ban)
            list.append(ban ? "," : "").append(R"({"banned_time":60,"banned_mes":"Flood"})");
        return R"({"rezult":"false","error_code":"BANNED","ban_time":[)" + list + "]}";
    };
    const struct {
        int bans;
        qsizetype read;
    } cases[] = {{1'000, 1'000}, {120'000, 0}};
    for (const auto& [bans, read] : cases) {
        sandbox.script(CHECK, {.body = banList(bans)});
        check();
        EXPECT_EQ(heard, std::vector<std::string>{"getAuth"}) << bans;
        EXPECT_EQ(message["ban_time"].size(), read);
        ASSERT_EQ(log.lines.size(), 1) << bans;
        EXPECT_LT(log.lines[0].size(), LOGGED_CHARACTERS + 100) << bans;
    }
}

// Keys match whatever their case, and a record that loses all its keys stays as {}, so the list
// keeps its length. Text that is not a record is replaced by its length, quotes included.
TEST(LoggedReply, HoldsNoSecretAtAnyDepth) {
    EXPECT_EQ(withoutSecrets(R"({"id":7,"userid":"x","data":[{"Access_Token":"x","name":"Ann","password":"x"},
                                 {"cookies":{"a":"x"},"site_session_id":"x","auth_key":"x","hash":"x"}]})"),
              R"({"id":7,"data":[{"name":"Ann"},{}]})");
    EXPECT_EQ(withoutSecrets("token=x"), "(7 characters)");
    EXPECT_EQ(withoutSecrets(R"("x")"), "(3 characters)");
    // Secrets go before the cut, so the length named is that of the cleaned text: 9 + 1000 + 2 =
    // 1011, not the 1023 that came in.
    const QString names = QString(LOGGED_CHARACTERS, 'n');
    EXPECT_EQ(withoutSecrets(R"({"token":"x","name":")" + names + "\"}"),
              cutForLog(R"({"name":")" + names + "\"}"));
}

class GameInfo : public GameServer {
protected:
    // The dispatcher is static and serves every load, so listening once per test is enough; doing
    // it in load() would record events twice from the second load on.
    GameInfo() { listen(ConfigLoader::dispatcher, {Event::COMPLETE, Event::IO_ERROR}); }

    void load(const std::optional<support::Script>& reply = {}) {
        if (reply)
            sandbox.script(INFO, *reply);
        ConfigLoader::init(AppConfig::gifts_link);
        awaitOutcome();
    }

    static QStringList column(const Value& records, const QString& key) {
        QStringList texts;
        for (const Value& record : records.items())
            texts.append(record[key].toText());
        return texts;
    }

    static std::array<uint, 4> counts() {
        return {ConfigLoader::kiss_gamem, ConfigLoader::kiss_gamew, ConfigLoader::selvarin_gamem,
                ConfigLoader::selvarin_gamew};
    }

    // At age 30 rooms 5 to 8 are open, and each of the others fails one condition: -1 by its id, 9
    // by country, 10 by age group, 11 by type. The 50 users in three of them would stand out in
    // any sum. Room 6 gives as text what room 5 gives as numbers, and both must count.
    const support::Script document{.body = R"({
        "online_users": {"1": 70, "2": "80"}, "android_version": null, "write_off_end_day": 4,
        "age_group": {"10": "c", "2": "b", "1": "a"},
        "rooms": {
          "5":  {"type": 1,   "age_group": 3,   "country": "int", "room_num": 10, "users": {"1": 1, "2": 2}},
          "6":  {"type": "1", "age_group": "3", "country": "int", "room_num": 2,  "users": {"1": 3, "2": 4}},
          "7":  {"type": 1,   "age_group": 3,   "country": "int", "room_num": 1,  "users": {"1": "5"}},
          "8":  {"type": "7", "age_group": 3,   "country": "int", "room_num": 1,  "users": {"1": 7, "2": 8}},
          "-1": {"type": 1,   "age_group": 3,   "country": "int", "room_num": 3,  "users": {"1": 50}},
          "9":  {"type": 1,   "age_group": 3,   "country": "ru",  "room_num": 4,  "users": {"1": 50}},
          "10": {"type": 1,   "age_group": 1,   "country": "int", "room_num": 5,  "users": {"1": 50}},
          "11": {"type": 2,   "age_group": 3,   "country": "int", "room_num": 6}}})"};
};

TEST_F(GameInfo, ListsAndCountsOnlyTheRoomsOpenToTheUser) {
    // No age has been set here, so no room is listed, though the totals of online_users are taken.
    // A null android_version gives 0.0.0, and the 65 has no entry in the document. Age groups are
    // ordered as numbers; as text, 10 would precede 2.
    load(document);
    EXPECT_THAT(heard, ElementsAre("complete"));
    EXPECT_EQ(ConfigLoader::selvarinRoomList, Value::list());
    EXPECT_EQ(std::pair(ConfigLoader::gamem, ConfigLoader::gamew), std::pair(70u, 80u));
    EXPECT_EQ(ConfigLoader::serverVersion, "0.0.0");
    EXPECT_EQ(std::pair(AppConfig::maxEndPrice, AppConfig::offEndDay), std::pair(65u, 4u));
    EXPECT_THAT(column(AppConfig::ageGroups, "id"), ElementsAre("1", "2", "10"));

    AppConfig::setAge(30);
    load(document);
    // The order follows room_num as a number: 1, 2, 10. The counts are 1 + 3 + 5 = 9 and 2 + 4 = 6
    // for type 1, then 7 and 8 from room 8, the one open room of type 7.
    EXPECT_THAT(column(ConfigLoader::selvarinRoomList, "room_id"), ElementsAre("7", "6", "5"));
    EXPECT_THAT(counts(), ElementsAre(9, 6, 7, 8));
    EXPECT_EQ(ConfigLoader::searchRoomNumber(5), 10);
    EXPECT_EQ(ConfigLoader::searchRoomNumber(8), -1);

    AppConfig::setROOM_NUMBER_TYPE(7);
    // The rooms are listed again from what was loaded, and the result is read without a wait. The
    // counts stay, as they cover both types whichever is listed.
    ConfigLoader::callFilter(AppConfig::gifts_link);
    EXPECT_THAT(column(ConfigLoader::selvarinRoomList, "room_id"), ElementsAre("8"));
    EXPECT_EQ(ConfigLoader::totalRooms, 1);
    EXPECT_THAT(counts(), ElementsAre(9, 6, 7, 8));
}

TEST_F(GameInfo, AFailedLoadChangesNothing) {
    AppConfig::setAge(30);
    load(document);
    load({{.status = 500}});
    EXPECT_THAT(heard, ElementsAre("ioError"));
    // These bodies raise no event, so the wait ends by a log line. Even a valid record is refused
    // when its rooms are empty.
    for (const char* body : {"", "<html>", "null", R"({"rooms": {}})"}) {
        load({{.body = body}});
        EXPECT_TRUE(heard.empty()) << body;
    }
    EXPECT_EQ(ConfigLoader::gamem, 70u);
    EXPECT_EQ(ConfigLoader::totalRooms, 3);
}

TEST_F(GameInfo, TheSandboxNumbersEveryListWithoutGaps) {
    for (const auto& [age, type] : {std::pair(15, 1), {15, 7}, {30, 1}, {30, 7}}) {
        AppConfig::setAge(age);
        AppConfig::setROOM_NUMBER_TYPE(type);
        load();
        // Without this lower bound an empty list would pass, since the loop below would check
        // nothing.
        EXPECT_GE(ConfigLoader::totalRooms, 3);
        int number = 0;
        for (const Value& room : ConfigLoader::selvarinRoomList.items()) {
            EXPECT_EQ(room["room_num"].toInt(), ++number);
            EXPECT_TRUE(room["bottle_path"].toText().startsWith(sandbox.url("/files/bottles/")));
        }
    }
}

}  // namespace
}  // namespace core
