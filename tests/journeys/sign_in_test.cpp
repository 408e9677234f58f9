/*
 * Drives the game client from its start screen towards the lobby against a scripted server, then
 * compares what the screen shows with what the requests carried. Replies queued for a path are
 * used up in order, one per request, and after them the sandbox answers in its own way again. The
 * tests therefore depend on when a reply is queued: the client checks the session once on
 * starting, before anyone signs in, and would take a reply meant for the sign-in. Request counts
 * run on across a restart, because the sandbox outlives the client.
 */
#include "journey.h"
#include "platform/base/digest.h"
#include "platform/base/json.h"
#include "support/keyring_daemon.h"

namespace {

constexpr auto LOGIN = "/mobile-api/auth";
constexpr auto SESSION = "/ajax/auth/2.php";
constexpr auto GAME_INFO = "/files/game_info.v2.json";
constexpr auto LANGUAGE_FILE = "/translator/get-translate-for-categories";
constexpr auto BALANCE = "/mobile-api/balance";

class SignIn : public Journey {
protected:
    // Searches one snapshot of the tree as text and does not wait. A negative check means
    // something only after a play step that let the screen settle.
    bool inLobby() { return platform::toJson(client->run("tree")).contains("RoomTypeView"); }

    /// The entry of the display tree with that name; absent when there is none.
    static platform::Value nodeNamed(const platform::Value& node, const QString& name) {
        // The node itself is tried before its children, so the first match in tree order wins when
        // a name occurs twice.
        if (node["name"].toText() == name)
            return node;
        for (const platform::Value& child : node["children"].items()) {
            if (const platform::Value found = nodeNamed(child, name); !found.isAbsent())
                return found;
        }
        return {};
    }
};

TEST_F(SignIn, WorksByLoginAndByEmailAndKeepsOnlyTheLogin) {
    signIn();
    play("wait RoomTypeView");
    EXPECT_EQ(awaitRequest(LOGIN).parameters["login"], "player");
    // The first session request belongs to the start, so the one that follows the login is the
    // second.
    EXPECT_EQ(awaitRequest(SESSION, 2).parameters["login"], "player");

    client->restart();
    EXPECT_EQ(text("login_field"), "player");
    play("tap login_field\ntype @example.org\nkey Enter\ntype bottle\nkey Enter");
    play("wait RoomTypeView");
    EXPECT_EQ(awaitRequest(LOGIN, 2).parameters["email"], "player@example.org");
}

TEST_F(SignIn, LeavesNoTraceOfTheSecretsThatTheServerGave) {
    signIn();
    play("wait RoomTypeView");
    const QString userId = awaitRequest(SESSION, 2).parameters["site_session_id"];
    const QString cookie = awaitRequest(BALANCE).headers["cookie"];
    ASSERT_TRUE(cookie.startsWith("sid=")) << cookie;
    // An empty text is contained in every other, so an empty id would make the search below fail
    // for the wrong reason.
    ASSERT_FALSE(userId.isEmpty());

    // The demo password itself is also the name of an artwork module, so only its digest can tell.
    const QString traces = client->log() + QString::fromUtf8(storedBytes());
    // The cookie is cut after its first equals sign and loses its last character: "sid=abcd" is
    // searched for as "abc", which also finds the full value.
    for (const QString& secret : {platform::md5Hex(QString("bottle")), userId,
                                  cookie.section('=', 1).chopped(1), sandbox.setting("TIRRASOL_KEY_CODE")})
        EXPECT_FALSE(traces.contains(secret)) << secret.toStdString();
}

TEST_F(SignIn, ExplainsEveryRefusalAndKeepsWhatWasTyped) {
    constexpr auto SERVER_ERROR = "Internal server error";
    signIn("player", "wrong");
    EXPECT_EQ(text("alert/message"), "Wrong username or password");

    // Error codes count as numbers or as text. A code without a message of its own gets the
    // general one, as do code 0 without a user, a body that is not JSON and a bare null.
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
        // The reply must be queued before the tap that asks for it. Each round first closes the
        // alert of the round before, the first round that of the wrong password, and nothing is
        // typed again.
        sandbox.script(LOGIN, reply);
        play("tap alert/ok\ntap login_btn");
        EXPECT_EQ(text("alert/message"), message) << reply.body.value_or("").toStdString();
    }
    play("tap alert/ok\ngone PreloaderDialog");
    // The password was typed once, before nine attempts, so its digest in the last request proves
    // that the field was never emptied.
    EXPECT_EQ(sandbox.requests(LOGIN).last().parameters["password"], platform::md5Hex(QString("wrong")));
    // Only the check at the start: a refused login must not go on to the session.
    EXPECT_EQ(sandbox.requests(SESSION).size(), 1);
}

TEST_F(SignIn, KeysReachThePasswordAgainOnceItsAlertIsClosed) {
    // The Enter key and the sign-in button each let go of the field before the answer comes.
    start();
    play("tap login_field\ntype player\ntap password_field\ntype wrong\nkey Enter");
    // No tap on the field here. The exclamation mark reaches the password only if closing the
    // alert gave the focus back.
    play("tap alert/ok\ntype !\nkey Enter");
    EXPECT_EQ(awaitRequest(LOGIN, 2).parameters["password"], platform::md5Hex(QString("wrong!")));
    // The button sends the third request with "wrong!" unchanged. Backspace then takes the mark
    // away, and Enter sends the fourth with "wrong".
    play("tap alert/ok\ntap login_btn\ntap alert/ok\nkey Backspace\nkey Enter");
    EXPECT_EQ(awaitRequest(LOGIN, 4).parameters["password"], platform::md5Hex(QString("wrong")));
}

TEST_F(SignIn, StaysUsableAfterAFailedSessionCheck) {
    start();
    // Queued after the start, whose own session check would otherwise use up the first reply.
    // Three sign-ins meet these replies in turn, and the fourth gets the sandbox's normal answer.
    sandbox.script(SESSION, {.status = 500});
    sandbox.script(SESSION, {.body = R"({"rezult":"false","error_code":"CLOSED"})"});
    sandbox.script(SESSION, {.body = "<html>"});
    signIn();
    EXPECT_EQ(text("alert/message"), "Internet connection error");
    play("tap alert/ok\ntap login_btn");
    EXPECT_EQ(text("alert/message"), "CLOSED");
    // The unreadable reply is the third one. The test waits for the busy dialog to go, so that the
    // lobby check looks at a settled screen.
    play("tap alert/ok\ntap login_btn\ngone PreloaderDialog");
    EXPECT_FALSE(inLobby());
    play("tap login_btn");
    play("wait RoomTypeView");
}

TEST_F(SignIn, OnlyAnAnswerToTheAgeQuestionFinishesIt) {
    const support::Script ageUnknown{.body = R"({"rezult":"true","age":0})"};
    // Held back so that this failure arrives while the age question is open.
    sandbox.script(GAME_INFO, {.status = 500, .hold = true});
    start();
    // One reply for the question that the alert pushes aside, one for the next attempt.
    sandbox.script(SESSION, ageUnknown);
    sandbox.script(SESSION, ageUnknown);
    signIn();
    play("wait confirm");
    sandbox.release(GAME_INFO);
    // The alert takes the question's place, and closing it must not count as an answer.
    play("wait alert\ngone confirm\ntap alert/ok");
    EXPECT_FALSE(inLobby());

    play("tap login_btn\ntap confirm/\"18-99\"");
    play("wait RoomTypeView");

    client->restart();
    play("wait login_field");
    // Queued once the login screen stands, so that the restarted client's own check does not take
    // it.
    sandbox.script(SESSION, ageUnknown);
    play("tap password_field\ntype bottle\ntap login_btn\ntap confirm/\"1-17\"");
    play("wait RoomTypeView");
}

TEST_F(SignIn, SitsOutABanAndAThrowOutAndThenGoesOn) {
    start();
    // 3659 seconds are 1 hour, 0 minutes and 59 seconds, so the alert starts at "01:00:". After 60
    // seconds 3599 are left, which is "00:59:". The seconds are left out of the match because they
    // may run on meanwhile.
    sandbox.script(SESSION, {.body = R"({"error_code":"BANNED",
                                         "ban_time":[{"banned_time":3659,"banned_mes":"Flooding"}]})"});
    sandbox.script(SESSION, {.body = R"({"error_code":"THROW_OUT","time":50})"});
    signIn();
    play("wait alert/\"Flooding\"\nwait alert/\"01:00:\"\nadvance 60000\nwait alert/\"00:59:\"");
    // One second more than the 3599 that are left. The client then asks for the session again by
    // itself and hears the second reply.
    play("advance 3600000\nwait alert/\"thrown out\"\ntap alert/ok");
    EXPECT_FALSE(inLobby());
    // Closing the alert does not shorten the wait: the lobby comes only after the 50 seconds of
    // the reply.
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

TEST_F(SignIn, OffersTheRussianNetworksOnlyInRussian) {
    const std::pair<QString, bool> steps[] = {
        {"", false}, {"tap rus_tbtn\nwait vk_btn", true}, {"tap de_tbtn\ngone vk_btn", false}};
    start();
    // The steps build on each other in one client: the start language, then Russian, then German.
    for (const auto& [step, russian] : steps) {
        play(step);
        const platform::Value tree = client->run("tree")["tree"];
        // A node has a "visible" entry only when it is hidden.
        const auto shown = [&](const QString& name) { return !nodeNamed(tree, name).has("visible"); };
        // The buttons stand in the form at the origin of its first one.
        const auto x = [&](const QString& name) {
            return nodeNamed(tree, name)["bounds"].at(0).toNumber() -
                   nodeNamed(tree, "vk_btn")["bounds"].at(0).toNumber();
        };
        for (const char* network : {"vk_btn", "odnoklassniki_btn", "mailru_btn"})
            EXPECT_EQ(shown(network), russian) << network << " after " << step;
        EXPECT_TRUE(shown("twitter_btn")) << step;
        // These two are missing from the tree altogether, while the Russian ones stay in it and
        // are merely hidden.
        EXPECT_TRUE(nodeNamed(tree, "google_btn").isAbsent() && nodeNamed(tree, "fb_btn").isAbsent());
        if (russian) {
            EXPECT_EQ(x("odnoklassniki_btn"), 84);
            EXPECT_EQ(x("mailru_btn"), 168);
            EXPECT_EQ(x("twitter_btn"), 252);
        } else {
            // Outside Russian the button stands alone in the middle of the language bar: a bar 300
            // wide puts it at (300 - 40) / 2 = 130.
            const int barWidth = qRound(nodeNamed(tree, "chooselang_switch")["bounds"].at(2).toNumber());
            EXPECT_EQ(x("twitter_btn"), (barWidth - 40) >> 1) << step;
        }
    }
}

TEST_F(SignIn, ALanguageSwitchTranslatesTheScreenAndSurvivesARestart) {
    start();
    play("tap rus_tbtn\nwait login_btn/\"Войти\"\nwait vk_btn\ntap eng_tbtn\nwait login_btn/\"Sign in\"");
    // One request for the start language and one for Russian. Going back to English needs no
    // third.
    EXPECT_EQ(sandbox.requests(LANGUAGE_FILE).size(), 2);

    // Meant for the switch to Portuguese, which fails. The next switch must work all the same.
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
    // The raw text stops inside the open quotes of the value, and the last piece closes them. The
    // made-up ids are distinctive, so a hit in the traces cannot be chance.
    sandbox.script(LOGIN, {.body = R"({"error":{"code":0},"user":{"userid":")" + siteId.toUtf8() + "\"}}"});
    sandbox.script(SESSION, {.body = R"({"rezult":"true","session_id":")" + sessionId.toUtf8() + "\"}"});
    play("tap login_field\ntype player\nkey Enter\ntype " + password + "\ntap auth_btn\ntap login_btn");
    play("wait RoomTypeView");

    client->restart();
    // Nothing is typed after the restart, so the password in the second request can only be the
    // remembered one.
    play("tap login_btn\ntap alert/ok");
    EXPECT_EQ(awaitRequest(LOGIN, 2).parameters["password"], platform::md5Hex(password));
    const QString traces = client->log() + QString::fromUtf8(storedBytes());
    // Shows that the log and the stored files were really read. Without it the searches below
    // would also pass on empty traces.
    EXPECT_TRUE(traces.contains("\"player\""));
    for (const QString& secret :
         {password, platform::md5Hex(password), siteId, sessionId, sandbox.setting("TIRRASOL_KEY_CODE")})
        EXPECT_FALSE(traces.contains(secret)) << secret.toStdString();

    // A changed login name drops the remembered password, so the third request carries the digest
    // of an empty one.
    play("tap login_field\ntype x");
    client->restart();
    play("tap login_btn\nwait alert");
    EXPECT_EQ(awaitRequest(LOGIN, 3).parameters["password"], platform::md5Hex(QString()));
    // The client is a member and would outlive the local keyring, so it has to end first.
    client.reset();
}

}  // namespace
