// Every endpoint that the client calls, against every way in which a reply can go wrong.

#include "platform/base/json.h"
#include "soak/soak.h"

namespace {

using support::Script;

constexpr auto FORM = "tap login_field\ntype player\ntap password_field\ntype bottle";
constexpr auto IN_LOBBY =
    "tap login_field\ntype player\ntap password_field\ntype bottle\ntap login_btn\nwait kiss_btn";
constexpr auto REGISTRATION_FORM =
    "tap register_btn\nwait name_fld\ngone StartView\ntap name_fld\ntype Алёна\nkey Enter\ntype alena42\n"
    "key Enter\ntype тайна-42\nkey Enter\ntype тайна-42\nkey Enter\ntype alena@example.org\ntap down_r\n"
    "tap birthdate\ntap AdaptDateDialog/ok\ngone AdaptDateDialog\ntap country\n"
    "tap AndroidDialog/\"Russia\"\ngone AndroidDialog\ntap region\n"
    "tap AndroidDialog/\"Москва и Московская область\"\ngone AndroidDialog\ntap city\n"
    "tap AndroidDialog/\"Коломна\"\ngone AndroidDialog";

/// One call of the client: what brings the client to the point before it, what makes it, and what leaves
/// its screen while the reply is still on its way (none where nothing can be pressed meanwhile).
struct Endpoint {
    const char* name;
    const char* path;
    const char* setUp;
    const char* trigger;
    const char* leave = "";
    /// What shows that the screen has done with its own requests, once its alerts are pressed away.
    const char* ready = "";
    /// The call is made during the start-up, so the fault is set before the client starts.
    bool atStart = false;
};

constexpr auto IN_PROFILE =
    "tap login_field\ntype player\ntap password_field\ntype bottle\ntap login_btn\nwait kiss_btn\n"
    "tap profile_btn\nwait save_btn";
constexpr auto IN_SHOP =
    "tap login_field\ntype player\ntap password_field\ntype bottle\ntap login_btn\nwait kiss_btn\n"
    "tap charge_btn\nwait ChargeBalanceView/buy_btn";

const Endpoint endpoints[] = {
    {"SessionAtStart", "/ajax/auth/2.php", "", "", "", "", true},
    {"LanguageAtStart", "/translator/get-translate-for-categories", "", "", "", "", true},
    {"FontAtStart", "/swf/mobile/fonts/SimHei.tmod", "", "", "", "", true},
    {"SignIn", "/mobile-api/auth", FORM, "tap login_btn"},
    {"SessionAfterSignIn", "/ajax/auth/2.php", FORM, "tap login_btn"},
    {"Balance", "/mobile-api/balance", FORM, "tap login_btn"},
    {"WriteOff", "/profile/get-write-off-balance", FORM, "tap login_btn"},
    {"Reminder", "/mobile-api/remind", "tap forgot_btn\nwait ForgotForm\ntype nobody@example.org",
     "tap ok_btn"},
    {"Registration", "/mobile-api/reg", REGISTRATION_FORM, "tap register_btn", "tap cancel_btn"},
    {"PlayerSearch", "/ajax/common/", IN_LOBBY, "tap spy_btn", "tap back_btn"},
    {"VipPrices", "/payment/get-service", IN_LOBBY, "tap vip_btn", "tap back_btn"},
    {"VipPurchase", "/payment/process",
     "tap login_field\ntype player\ntap password_field\ntype bottle\ntap login_btn\nwait kiss_btn\n"
     "tap vip_btn\nwait VipAccountView/buy_btn",
     "tap buy_btn", "tap back_btn"},
    {"Profile", "/mobile-api/upd-profile", IN_PROFILE, "tap save_btn", "tap back_btn"},
    // The new password is the old one, so that the next case signs in as before.
    {"Password", "/mobile-api/change-pass",
     "tap login_field\ntype player\ntap password_field\ntype bottle\ntap login_btn\nwait kiss_btn\n"
     "tap profile_btn\nwait save_btn\ntap pass_field\ntype bottle\ntap pass_repeat_field\ntype bottle",
     "tap change_pass_btn", "tap back_btn"},
    {"StorePurchase", "/store/buy", IN_SHOP, "tap ChargeBalanceView/buy_btn",
     "tap ChargeBalanceView/cancel_btn"},
    {"CoinCredit", "/mobile-api/add-balance", IN_SHOP, "tap ChargeBalanceView/buy_btn",
     "tap ChargeBalanceView/cancel_btn"},
    {"RoomList", "/files/game_info.v2.json", IN_LOBBY, "tap kiss_btn", "tap back_btn"},
    {"RoomModule", "/swf/mobile/kissroom.tmod",
     "tap login_field\ntype player\ntap password_field\ntype bottle\ntap login_btn\nwait kiss_btn\n"
     "tap kiss_btn\ntap RoomListItemRenderer",
     "tap ok_btn", "tap back_btn"},
};

enum class Kind { Scripted, Refused, Late };

struct Fault {
    const char* name;
    Kind kind;
    Script script;
};

/// Fields that replies carry, each with a value of a type that none of them has.
constexpr auto WRONG_TYPES =
    R"({"error":{"code":[1]},"rezult":{},"result":"maybe","user":"x","balance":{"coins":1},"flashvars":7,)"
    R"("users":"none","rooms":{"a":null},"msgs":[1,2],"services":true,"is_write_off":[],"days":"many"})";
/// Above what the client reads of a reply.
const QByteArray OVERSIZED = R"({"error":{"code":0},"pad":")" + QByteArray(9 << 20, 'x') + R"("})";

const Fault faults[] = {
    {"RefusedConnection", Kind::Refused, {}},
    {"Status500", Kind::Scripted, {.status = 500}},
    {"EmptyBody", Kind::Scripted, {.status = 200, .body = ""}},
    {"NotJson", Kind::Scripted, {.body = "<html><body>Service unavailable</body></html>"}},
    {"Null", Kind::Scripted, {.body = "null"}},
    {"WrongTypes", Kind::Scripted, {.body = WRONG_TYPES}},
    {"Oversized", Kind::Scripted, {.body = OVERSIZED}},
    {"CutOff", Kind::Scripted, {.cutAfter = 12}},
    {"AfterTheScreenHasGone", Kind::Late, {.hold = true}},
};
constexpr int FAULT_COUNT = std::size(faults);

void PrintTo(const Endpoint& endpoint, std::ostream* out) {
    *out << endpoint.name;
}

class Endpoints : public testing::TestWithParam<Endpoint> {
protected:
    /// The faults to try: all in the long version; three of them, a different three for each
    /// endpoint, in the short one.
    std::vector<const Fault*> faultsToTry() const {
        std::vector<const Fault*> chosen;
        const int index = int(std::find_if(std::begin(endpoints), std::end(endpoints),
                                           [this](const Endpoint& e) { return e.name == GetParam().name; }) -
                              std::begin(endpoints));
        for (int step = 0; step < FAULT_COUNT; ++step) {
            if (soak::isLong() || step % 3 == 0)
                chosen.push_back(&faults[(index + step) % FAULT_COUNT]);
        }
        return chosen;
    }

    /// Runs a command; a handler that threw while it ran is a failure of the test.
    platform::Value run(const QString& command) {
        const platform::Value reply = client->run(command);
        EXPECT_FALSE(reply["error"].toText().startsWith("a handler threw")) << reply["error"].toText();
        return reply;
    }
    void play(const QString& script) {
        for (const QString& command : script.split('\n', Qt::SkipEmptyParts)) {
            const platform::Value reply = run(command);
            ASSERT_TRUE(reply["ok"].isTruthy()) << command << ": " << reply["error"].toText() << "\n"
                                                << client->log().right(4000);
        }
    }

    int requestsFor(const QString& path) const { return int(sandbox.requests(path).size()); }

    void arm(const Fault& fault) {
        if (fault.kind == Kind::Refused) {
            sandbox.stop();
            sandboxDown = true;
        } else
            sandbox.script(GetParam().path, fault.script);
    }

    /// The client goes back to something a user can work with, and comes to rest on one screen.
    void expectSound() {
        EXPECT_TRUE(run("gone PreloaderDialog")["ok"].isTruthy()) << "the spinner stays";
        platform::Value tree;
        for (int look = 0; look < 40; ++look) {
            if (screensIn(tree = run("tree")["tree"]) <= 1)
                return;
            run("sleep 250");
        }
        ADD_FAILURE() << "two screens stay: " << QString::fromUtf8(platform::toJson(tree)) << client->log();
    }

    /// An alert that tells of what an earlier client left undone, such as a purchase, is pressed away.
    void dismissAlerts() {
        for (int look = 0; look < 5; ++look) {
            run("sleep 500");
            if (!has(run("tree")["tree"], "alert"))
                return;
            play("tap alert/ok");
        }
    }

    static bool has(const platform::Value& node, const QString& name) {
        const auto& children = node["children"].items();
        return node["name"].toText() == name ||
               std::any_of(children.begin(), children.end(),
                           [&](const auto& child) { return has(child, name); });
    }

    static int screensIn(const platform::Value& node) {
        if (node["name"].toText() == "viewContainer")
            return int(node["children"].items().size());
        for (const platform::Value& child : node["children"].items()) {
            if (const int count = screensIn(child); count >= 0)
                return count;
        }
        return -1;
    }

    void tryFault(const Endpoint& endpoint, const Fault& fault) {
        SCOPED_TRACE(fault.name);
        const int before = fault.kind == Kind::Refused || endpoint.atStart ? 0 : requestsFor(endpoint.path);
        if (endpoint.atStart) {
            arm(fault);
            client.emplace(sandbox);
        } else {
            client.emplace(sandbox);
            ASSERT_NO_FATAL_FAILURE(play(QString("wait login_field\n") + endpoint.setUp));
            ASSERT_NO_FATAL_FAILURE(dismissAlerts());
            ASSERT_NO_FATAL_FAILURE(play(endpoint.ready));
            arm(fault);
        }
        ASSERT_NO_FATAL_FAILURE(play(endpoint.trigger));
        if (fault.kind != Kind::Refused) {
            EXPECT_TRUE(support::eventually([&] { return requestsFor(endpoint.path) > before; }))
                << "no request for " << endpoint.path;
        }
        if (fault.kind == Kind::Late) {
            ASSERT_NO_FATAL_FAILURE(play(endpoint.leave));
            sandbox.release(endpoint.path);
        }
        expectSound();

        const int status = client->stop();
        EXPECT_EQ(status, 0) << client->log();
        if (fault.kind == Kind::Refused)
            return bringBackSandbox();
        const QString log = client->log();
        for (const QString& secret : soak::secretsOf(sandbox))
            EXPECT_FALSE(log.contains(secret)) << secret;
        client.reset();
    }

    void bringBackSandbox() {
        client.reset();
        if (std::exchange(sandboxDown, false))
            sandbox.restart();
    }

    support::Sandbox sandbox{BUILD_DIR "/www"};
    bool sandboxDown = false;
    std::optional<support::Driver> client;
};

TEST_P(Endpoints, StandEveryBrokenReply) {
    for (const Fault* fault : faultsToTry()) {
        if (fault->kind == Kind::Late && QString(GetParam().leave).isEmpty())
            continue;
        tryFault(GetParam(), *fault);
        if (HasFatalFailure()) {
            bringBackSandbox();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, Endpoints, testing::ValuesIn(endpoints),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
