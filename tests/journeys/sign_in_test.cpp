#include <QDirIterator>
#include <QFile>

#include "journey.h"
#include "platform/base/digest.h"
#include "platform/base/json.h"
#include "support/keyring_daemon.h"

namespace {

constexpr auto LOGIN = "/mobile-api/auth";
constexpr auto SESSION = "/ajax/auth/2.php";
constexpr auto GAME_INFO = "/files/game_info.v2.json";
constexpr auto LANGUAGE_FILE = "/translator/get-translate-for-categories";

class SignIn : public Journey {
protected:
    bool inLobby() { return platform::toJson(client->run("tree")).contains("RoomTypeView"); }

    /// Everything that the client has stored, apart from the downloaded modules and cities.
    QByteArray storedBytes() {
        QByteArray all;
        for (QDirIterator files(client->dataFolder(), QDir::Files | QDir::Hidden,
                                QDirIterator::Subdirectories);
             files.hasNext();) {
            QFile file(files.next());
            if (!file.fileName().endsWith(".tmod") && file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return all;
    }
};

TEST_F(SignIn, WorksByLoginAndByEmailAndKeepsOnlyTheLogin) {
    signIn();
    play("wait RoomTypeView");
    EXPECT_EQ(awaitRequest(LOGIN).parameters["login"], "player");
    EXPECT_EQ(awaitRequest(SESSION, 2).parameters["login"], "player");

    client->restart();
    EXPECT_EQ(text("login_field"), "player");
    play("tap login_field\ntype @example.org\nkey Enter\ntype bottle\nkey Enter");
    play("wait RoomTypeView");
    EXPECT_EQ(awaitRequest(LOGIN, 2).parameters["email"], "player@example.org");
}

TEST_F(SignIn, ExplainsEveryRefusalAndKeepsWhatWasTyped) {
    constexpr auto SERVER_ERROR = "Internal server error";
    signIn("player", "wrong");
    EXPECT_EQ(text("alert/message"), "Wrong username or password");

    const std::pair<support::Script, const char*> cases[] = {
        {{.body = R"({"error":{"code":7}})"}, "User not found"},
        {{.body = R"({"error":{"code":"11"}})"}, "This account is blocked or inactive"},
        {{.body = R"({"error":{"code":12}})"}, SERVER_ERROR},
        {{.body = R"({"error":{"code":0}})"}, SERVER_ERROR},
        {{.body = "<html>"}, SERVER_ERROR},
        {{.body = "null"}, SERVER_ERROR},
        {{.body = R"({"user":{}})"}, "Wrong JSON structure from server"},
        {{.status = 500}, "Login Failed"}};
    for (const auto& [reply, message] : cases) {
        sandbox.script(LOGIN, reply);
        play("tap alert/ok\ntap login_btn");
        EXPECT_EQ(text("alert/message"), message) << reply.body.value_or("").toStdString();
    }
    play("tap alert/ok\ngone PreloaderDialog");
    EXPECT_EQ(sandbox.requests(LOGIN).last().parameters["password"], platform::md5Hex(QString("wrong")));
    EXPECT_EQ(sandbox.requests(SESSION).size(), 1);
}

TEST_F(SignIn, StaysUsableAfterAFailedSessionCheck) {
    start();
    sandbox.script(SESSION, {.status = 500});
    sandbox.script(SESSION, {.body = R"({"rezult":"false","error_code":"CLOSED"})"});
    sandbox.script(SESSION, {.body = "<html>"});
    signIn();
    EXPECT_EQ(text("alert/message"), "Internet connection error");
    play("tap alert/ok\ntap login_btn");
    EXPECT_EQ(text("alert/message"), "CLOSED");
    play("tap alert/ok\ntap login_btn\ngone PreloaderDialog");
    EXPECT_FALSE(inLobby());
    play("tap login_btn");
    play("wait RoomTypeView");
}

TEST_F(SignIn, OnlyAnAnswerToTheAgeQuestionFinishesIt) {
    const support::Script ageUnknown{.body = R"({"rezult":"true","age":0})"};
    sandbox.script(GAME_INFO, {.status = 500, .hold = true});
    start();
    sandbox.script(SESSION, ageUnknown);
    sandbox.script(SESSION, ageUnknown);
    signIn();
    play("wait confirm");
    sandbox.release(GAME_INFO);
    play("wait alert\ngone confirm\ntap alert/ok");
    EXPECT_FALSE(inLobby());

    play("tap login_btn\ntap confirm/\"18-99\"");
    play("wait RoomTypeView");

    client->restart();
    play("wait login_field");
    sandbox.script(SESSION, ageUnknown);
    play("tap password_field\ntype bottle\ntap login_btn\ntap confirm/\"1-17\"");
    play("wait RoomTypeView");
}

TEST_F(SignIn, SitsOutABanAndAThrowOutAndThenGoesOn) {
    start();
    sandbox.script(SESSION, {.body = R"({"error_code":"BANNED",
                                         "ban_time":[{"banned_time":3659,"banned_mes":"Flooding"}]})"});
    sandbox.script(SESSION, {.body = R"({"error_code":"THROW_OUT","time":50})"});
    signIn();
    play("wait alert/\"Flooding\"\nwait alert/\"01:00:\"\nadvance 60000\nwait alert/\"00:59:\"");
    play("advance 3600000\nwait alert/\"thrown out\"\ntap alert/ok");
    EXPECT_FALSE(inLobby());
    play("advance 50000");
    play("wait RoomTypeView");
}

TEST_F(SignIn, ShowsWhoIsOnlineAndAnnouncesANewerVersion) {
    sandbox.script(GAME_INFO,
                   {.body = R"({"online_users":{"1":41,"2":58},"android_version":"99.0","rooms":[]})"});
    start();
    EXPECT_EQ(text("alert/message"), "A new version of the game is available");
    EXPECT_EQ(text("male_network_lbl"), "41");
    EXPECT_EQ(text("female_network_lbl"), "58");
}

TEST_F(SignIn, ALanguageSwitchTranslatesTheScreenAndSurvivesARestart) {
    start();
    play("tap rus_tbtn\nwait login_btn/\"Войти\"\nwait vk_btn\ntap eng_tbtn\nwait login_btn/\"Sign in\"");
    EXPECT_EQ(sandbox.requests(LANGUAGE_FILE).size(), 2);

    sandbox.script(LANGUAGE_FILE, {.body = "<html>"});
    play("tap pt_tbtn\ngone PreloaderDialog\ntap cn_tbtn\nwait login_btn/\"登录\"");
    EXPECT_EQ(sandbox.requests(SESSION).last().parameters["lng"], "cn");
    signIn("player", "wrong");
    EXPECT_EQ(text("alert/message"), "用户名或密码错误");
    EXPECT_FALSE(inLobby());

    client->restart();
    play("wait login_btn/\"登录\"");
}

TEST_F(SignIn, RemembersThePasswordInTheKeyringAndLeavesNoSecretElsewhere) {
    const QString password = "correct-horse", siteId = "site-4711-id", sessionId = "session-0815-id";
    const support::KeyringDaemon keyring;
    start({.environment = {{"DBUS_SESSION_BUS_ADDRESS", qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")}}});
    sandbox.script(LOGIN, {.body = R"({"error":{"code":0},"user":{"userid":")" + siteId.toUtf8() + "\"}}"});
    sandbox.script(SESSION, {.body = R"({"rezult":"true","session_id":")" + sessionId.toUtf8() + "\"}"});
    play("tap login_field\ntype player\nkey Enter\ntype " + password + "\ntap auth_btn\ntap login_btn");
    play("wait RoomTypeView");

    client->restart();
    play("tap login_btn\ntap alert/ok");
    EXPECT_EQ(awaitRequest(LOGIN, 2).parameters["password"], platform::md5Hex(password));
    const QString traces = client->log() + QString::fromUtf8(storedBytes());
    EXPECT_TRUE(traces.contains("\"player\""));
    for (const QString& secret :
         {password, platform::md5Hex(password), siteId, sessionId, sandbox.setting("TIRRASOL_KEY_CODE")})
        EXPECT_FALSE(traces.contains(secret)) << secret.toStdString();

    play("tap login_field\ntype x");
    client->restart();
    play("tap login_btn\nwait alert");
    EXPECT_EQ(awaitRequest(LOGIN, 3).parameters["password"], platform::md5Hex(QString()));
    client.reset();
}

}  // namespace
