// Every endpoint that the client calls, against every way in which a reply can go wrong.
//
// Some requests are left out, because nothing that a user can do makes them: the index page of the
// account API, the network probe, the older photo dialog with its upload and its folder of pictures, the
// pictures laid over the kiss animation, Google's sign-in (the start screen offers no button for it), and
// Facebook's and VK's sign-in through the device's own extensions, which no button starts and this device
// lacks. VK's second fetch of its consent page goes to the host that the web view shows the page from, so a
// fault there would break the page itself before the fetch. The update check makes no request: it reads the
// game info. The live streams come over RTMP and have tests of their own.

#include <algorithm>
#include <span>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/base/json.h"
#include "soak/soak.h"

namespace {

using support::Script;

/// Driver commands, one a line, written in parts so that rows can share their first steps.
class Steps {
public:
    constexpr Steps(const char* steps = "") : parts_{steps} {}
    constexpr Steps(std::initializer_list<const char*> parts) { std::ranges::copy(parts, parts_); }

    QString text() const {
        QStringList lines;
        for (const char* part : parts_) {
            if (part)
                lines.append(part);
        }
        return lines.join('\n');
    }

private:
    const char* parts_[4] = {};
};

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
/// The player whose balance was written off, who is offered VIP for the rest of it.
constexpr auto LAPSED_FORM = "tap login_field\ntype lapsed\ntap password_field\ntype bottle";
/// The player whom a private room awaits.
constexpr auto INVITED_FORM = "tap login_field\ntype invited\ntap password_field\ntype bottle";
/// Before the camera check of the first kiss room; its OK enters the room.
constexpr auto AT_KISS_ROOM = "tap kiss_btn\ntap RoomListItemRenderer";
constexpr auto ENTER_ROOM = "tap ok_btn\nwait room";
/// The photo dialog of the first photo-kiss room; its OK enters the room.
constexpr auto AT_PHOTO_DIALOG = "tap selvarin_btn\ntap RoomListItemRenderer\nwait upload_btn";
/// There, with a picture picked and ready to crop. `{picture}` stands for a picture that the test writes.
constexpr auto PICTURE_PICKED = "pick {picture}\ntap upload_btn\nwait crop_frame";
constexpr auto IN_RUSSIAN = "tap rus_tbtn\nwait login_btn/\"Войти\"\ngone shadow_bg";
constexpr auto ALLOW = "tap web_view/\"Allow\"";

/// A good reply that the stand-in for a social network gives to a step before the call.
struct Canned {
    const char* path;
    const char* body;
    const char* type = "application/json";
};

// What the networks answer, as the client reads it. The tokens are long enough to count as secrets.
constexpr auto VK_USERS =
    R"({"response":[{"id":70001,"first_name":"Ivan","last_name":"Petrov","sex":2,"city":{"id":1,"title":"Moscow"}}]})";
constexpr auto VK_CITIES = R"({"response":[{"id":1,"name":"Moscow"}]})";
constexpr auto OK_TOKEN = R"({"access_token":"ok-access-4c8e91","token_type":"session","expires_in":1800})";
constexpr auto OK_USER = R"({"uid":"50001","first_name":"Olga","last_name":"Orlova","gender":"female"})";
constexpr auto MAILRU_USERS = R"([{"uid":"60001","first_name":"Masha","last_name":"Mironova","sex":1}])";
constexpr auto TWITTER_REQUEST_TOKEN =
    "oauth_token=tw-request-7a1c05&oauth_token_secret=tw-request-secret-7a1c05&oauth_callback_confirmed=true";
/// `{redirect}` stands for the page that every network sends the user back to.
constexpr auto TWITTER_CONSENT =
    R"(<html><body><a href="{redirect}?oauth_token=tw-request-7a1c05&oauth_verifier=tw-verifier-3e9d27">)"
    R"(Allow</a></body></html>)";
constexpr auto TWITTER_ACCESS_TOKEN =
    "oauth_token=tw-access-5b2f88&oauth_token_secret=tw-access-secret-5b2f88&user_id=77&screen_name=kira";
constexpr auto TWITTER_USER = R"({"id":77,"id_str":"77","name":"Kira","screen_name":"kira"})";

constexpr Canned VK_CITY_STEPS[] = {{"/method/users.get", VK_USERS}};
constexpr Canned OK_USER_STEPS[] = {{"/oauth/token.do", OK_TOKEN}};
constexpr Canned TWITTER_CONSENT_STEPS[] = {
    {"/oauth/request_token", TWITTER_REQUEST_TOKEN, "text/plain"},
    {"/oauth/authorize", TWITTER_CONSENT, "text/html"},
};
constexpr Canned TWITTER_USER_STEPS[] = {
    {"/oauth/request_token", TWITTER_REQUEST_TOKEN, "text/plain"},
    {"/oauth/authorize", TWITTER_CONSENT, "text/html"},
    {"/oauth/access_token", TWITTER_ACCESS_TOKEN, "text/plain"},
};

/// One call of the client: what brings the client to the point before it, what makes it, and what leaves
/// its screen while the reply is still on its way (none where nothing can be pressed meanwhile).
struct Endpoint {
    const char* name;
    const char* path;
    Steps setUp;
    Steps trigger;
    Steps leave = {};
    /// What shows that the screen has done with its own requests, once its alerts are pressed away.
    Steps ready = {};
    /// The call is made during the start-up, so the fault is set before the client starts, and the trigger
    /// leads to where the download is used.
    bool atStart = false;
    /// The setting of the social network's host that the call goes to, where the sandbox's own endpoints
    /// are not. A sandbox of its own stands in for that host: it gives `canned` to the steps before the
    /// call, and `reply` where a fault merely holds or cuts the network's answer.
    const char* network = nullptr;
    std::span<const Canned> canned = {};
    const char* reply = nullptr;
    /// The call changes the sandbox's accounts for good, such as a registration or a purchase with the last
    /// coins, so that each fault needs a sandbox of its own.
    bool freshServer = false;
};

constexpr Steps IN_PROFILE = {IN_LOBBY, "tap profile_btn\nwait save_btn"};
constexpr Steps IN_SHOP = {IN_LOBBY, "tap charge_btn\nwait ChargeBalanceView/buy_btn"};
/// A snapshot that both the player searches and the seats of the first kiss room show.
constexpr auto SNAPSHOT = "/tirrasol/video/snapshot/441.jpg";

constexpr Endpoint endpoints[] = {
    {"SessionAtStart", "/ajax/auth/2.php", "", "", "", "", true},
    {"LanguageAtStart", "/translator/get-translate-for-categories", "", "", "", "", true},
    {"FontAtStart", "/swf/mobile/fonts/SimHei.tmod", "", "", "", "", true},
    // The other two families show on every screen.
    {.name = "MyriadFontAtStart",
     .path = "/swf/mobile/fonts/MyriadPro.tmod",
     .trigger = {"wait login_field", IN_LOBBY},
     .atStart = true},
    {.name = "ArialFontAtStart",
     .path = "/swf/mobile/fonts/ArialBlack.tmod",
     .trigger = {"wait login_field", IN_LOBBY},
     .atStart = true},
    // The registration form picks the places from it.
    {.name = "CitiesAtStart",
     .path = "/swf/mobile/cities.db",
     .trigger = "wait login_field\ntap register_btn\nwait name_fld\ntap country",
     .atStart = true},
    // The start screen reads who is online, and whether a newer version is out.
    {.name = "GameInfoAtStart",
     .path = "/files/game_info.v2.json",
     .trigger = "wait login_field",
     .leave = "tap register_btn",
     .atStart = true},
    // The start screen asks for the messages that its language file lacks.
    {.name = "MessageAtStart",
     .path = "/translator/index",
     .trigger = "wait login_field",
     .leave = "tap register_btn",
     .atStart = true},
    {.name = "ArtworkAtStart",
     .path = "/swf/smiles.tmod",
     .trigger = {"wait login_field", IN_LOBBY, AT_KISS_ROOM, ENTER_ROOM},
     .atStart = true},
    {.name = "BottleAtStart",
     .path = "/files/bottles/bottle02_champ.tmod",
     .trigger = {"wait login_field", IN_LOBBY, AT_KISS_ROOM, ENTER_ROOM},
     .atStart = true},
    {.name = "RoomModule",
     .path = "/swf/mobile/kissroom.tmod",
     .trigger = {"wait login_field", IN_LOBBY, AT_KISS_ROOM, "tap ok_btn"},
     .atStart = true},
    {.name = "PhotoRoomModule",
     .path = "/swf/mobile/selvarin.tmod",
     .trigger = {"wait login_field", IN_LOBBY, AT_PHOTO_DIALOG, "tap AvatarPreviewState/ok_btn"},
     .atStart = true},
    // The player who is awaited in a private room is asked at once whether to go there.
    {.name = "PrivateRoomModule",
     .path = "/swf/mobile/private.tmod",
     .trigger = {"wait login_field", INVITED_FORM, "tap login_btn\ntap confirm/ok"},
     .atStart = true},
    {"SignIn", "/mobile-api/auth", FORM, "tap login_btn"},
    {"SessionAfterSignIn", "/ajax/auth/2.php", FORM, "tap login_btn"},
    {"LanguageSwitch", "/translator/get-translate-for-categories", "", "tap rus_tbtn"},
    {"SessionOnLanguageSwitch", "/ajax/auth/2.php", "", "tap rus_tbtn"},
    {"SocialSignIn", "/mobile-api/authsocial", "tap twitter_btn\nwait web_view/\"Allow\"", ALLOW,
     "tap register_btn"},
    {.name = "VkUser",
     .path = "/method/users.get",
     .setUp = {IN_RUSSIAN, "tap vk_btn\nwait web_view/\"Allow\""},
     .trigger = ALLOW,
     .leave = "tap register_btn",
     .network = "TIRRASOL_VK_API_HOST",
     .reply = VK_USERS},
    {.name = "VkCity",
     .path = "/method/places.getCityById",
     .setUp = {IN_RUSSIAN, "tap vk_btn\nwait web_view/\"Allow\""},
     .trigger = ALLOW,
     .leave = "tap register_btn",
     .network = "TIRRASOL_VK_API_HOST",
     .canned = VK_CITY_STEPS,
     .reply = VK_CITIES},
    {.name = "OkToken",
     .path = "/oauth/token.do",
     .setUp = {IN_RUSSIAN, "tap odnoklassniki_btn\nwait web_view/\"Allow\""},
     .trigger = ALLOW,
     .leave = "tap register_btn",
     .network = "TIRRASOL_OK_API_HOST",
     .reply = OK_TOKEN},
    {.name = "OkUser",
     .path = "/fb.do",
     .setUp = {IN_RUSSIAN, "tap odnoklassniki_btn\nwait web_view/\"Allow\""},
     .trigger = ALLOW,
     .leave = "tap register_btn",
     .network = "TIRRASOL_OK_API_HOST",
     .canned = OK_USER_STEPS,
     .reply = OK_USER},
    {.name = "MailruUser",
     .path = "/platform/api",
     .setUp = {IN_RUSSIAN, "tap mailru_btn\nwait web_view/\"Allow\""},
     .trigger = ALLOW,
     .leave = "tap register_btn",
     .network = "TIRRASOL_MAILRU_API_HOST",
     .reply = MAILRU_USERS},
    {.name = "TwitterRequestToken",
     .path = "/oauth/request_token",
     .setUp = "",
     .trigger = "tap twitter_btn",
     .leave = "tap register_btn",
     .network = "TIRRASOL_TWITTER_API_HOST",
     .reply = TWITTER_REQUEST_TOKEN},
    {.name = "TwitterAccessToken",
     .path = "/oauth/access_token",
     .setUp = "tap twitter_btn\nwait web_view/\"Allow\"",
     .trigger = ALLOW,
     .leave = "tap register_btn",
     .network = "TIRRASOL_TWITTER_API_HOST",
     .canned = TWITTER_CONSENT_STEPS,
     .reply = TWITTER_ACCESS_TOKEN},
    {.name = "TwitterUser",
     .path = "/1.1/account/verify_credentials.json",
     .setUp = "tap twitter_btn\nwait web_view/\"Allow\"",
     .trigger = ALLOW,
     .leave = "tap register_btn",
     .network = "TIRRASOL_TWITTER_API_HOST",
     .canned = TWITTER_USER_STEPS,
     .reply = TWITTER_USER},
    {"Balance", "/mobile-api/balance", FORM, "tap login_btn"},
    {"WriteOff", "/profile/get-write-off-balance", FORM, "tap login_btn"},
    {"GameInfoInLobby", "/files/game_info.v2.json", FORM, "tap login_btn", "tap profile_btn"},
    {"WriteOffPrices", "/payment/get-service", LAPSED_FORM, "tap login_btn", "tap profile_btn"},
    {.name = "WriteOffPurchase",
     .path = "/payment/process",
     .setUp = LAPSED_FORM,
     .trigger = "tap login_btn\ntap alert/ok",
     .leave = "tap kiss_btn",
     .freshServer = true},
    {"Reminder", "/mobile-api/remind", "tap forgot_btn\nwait ForgotForm\ntype nobody@example.org",
     "tap ok_btn"},
    {"Registration", "/mobile-api/reg", REGISTRATION_FORM, "tap register_btn", "tap cancel_btn"},
    {.name = "SignInAfterRegistration",
     .path = "/mobile-api/auth",
     .setUp = REGISTRATION_FORM,
     .trigger = "tap register_btn\ntap alert/ok",
     .leave = "tap cancel_btn",
     .freshServer = true},
    {.name = "SessionAfterRegistration",
     .path = "/ajax/auth/2.php",
     .setUp = REGISTRATION_FORM,
     .trigger = "tap register_btn\ntap alert/ok",
     .leave = "tap cancel_btn",
     .freshServer = true},
    {"PlayerSearch", "/ajax/common/", IN_LOBBY, "tap spy_btn", "tap back_btn"},
    {"WhoWhere", "/ajax/common/", IN_LOBBY, "tap whowhere_btn", "tap back_btn"},
    {"SearchSnapshot", SNAPSHOT, IN_LOBBY, "tap whowhere_btn", "tap back_btn"},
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
    {"StoreInventory", "/store/inventory", IN_LOBBY, "tap charge_btn", "tap back_btn"},
    {"StorePurchase", "/store/buy", IN_SHOP, "tap ChargeBalanceView/buy_btn",
     "tap ChargeBalanceView/cancel_btn"},
    {"StoreConsume", "/store/consume", IN_SHOP, "tap ChargeBalanceView/buy_btn",
     "tap ChargeBalanceView/cancel_btn"},
    {"CoinCredit", "/mobile-api/add-balance", IN_SHOP, "tap ChargeBalanceView/buy_btn",
     "tap ChargeBalanceView/cancel_btn"},
    {"RoomList", "/files/game_info.v2.json", IN_LOBBY, "tap kiss_btn", "tap back_btn"},
    {"RoomBalance", "/mobile-api/balance", {IN_LOBBY, AT_KISS_ROOM}, "tap ok_btn", "tap back_btn"},
    {"RoomSession", "/ajax/auth/2.php", {IN_LOBBY, AT_KISS_ROOM}, "tap ok_btn", "tap back_btn"},
    {"RoomPlayers", "/ajax/common/", {IN_LOBBY, AT_KISS_ROOM}, "tap ok_btn", "tap back_btn"},
    {"SeatSnapshot", SNAPSHOT, {IN_LOBBY, AT_KISS_ROOM}, "tap ok_btn", "tap back_btn"},
    // A purchase made in the room goes through the room, which is left once it is under way.
    {"RoomVipPurchase",
     "/payment/process",
     {IN_LOBBY, AT_KISS_ROOM, ENTER_ROOM, "tap order_vip_btn\nwait VipAccountView/buy_btn"},
     "tap VipAccountView/buy_btn",
     "tap back_btn"},
    {"PhotoUpload",
     "/usersim/upload.php",
     {IN_LOBBY, AT_PHOTO_DIALOG, PICTURE_PICKED},
     "tap AvatarTreatmentState/ok_btn",
     "tap close_btn"},
    // The photo dialog shows the photo that has just gone up, under the demo player's id.
    {"PhotoDownload",
     "/usersim/photos/1001.jpg",
     {IN_LOBBY, AT_PHOTO_DIALOG, PICTURE_PICKED},
     "tap AvatarTreatmentState/ok_btn",
     "tap close_btn"},
};

/// A scripted reply; no server at all; a reply held until the screen has gone; one held past the idle limit.
enum class Kind { Scripted, Refused, Late, Silent };

struct Fault {
    const char* name;
    Kind kind;
    Script script;
};

/// Fields that replies carry, each with a value of a type that none of them has.
constexpr auto WRONG_TYPES =
    R"({"error":{"code":[1]},"rezult":{},"result":"maybe","user":"x","balance":{"coins":1},"flashvars":7,)"
    R"("users":"none","rooms":{"a":null},"msgs":[1,2],"services":true,"is_write_off":[],"days":"many",)"
    R"("response":{"id":1},"uid":[],"id":{},"access_token":5,"error_code":{}})";
/// Above what the client reads of a reply.
const QByteArray OVERSIZED = R"({"error":{"code":0},"pad":")" + QByteArray(9 << 20, 'x') + R"("})";
/// Well within the size that the client reads, but each of its bytes costs the reader far more than one.
const QByteArray MANY_RECORDS = "[" + QByteArray("{},").repeated(200'000) + "{}]";
/// As deep as the reader goes.
const QByteArray NESTED_TO_THE_LIMIT =
    QByteArray(platform::MAX_JSON_DEPTH, '[') + QByteArray(platform::MAX_JSON_DEPTH, ']');
/// What the client is given instead of a minute, so that a server that never answers is given up on soon.
constexpr int IDLE_LIMIT_SECONDS = 2;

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
    {"NeverComes", Kind::Silent, {.hold = true}},
    {"ManySmallRecords", Kind::Scripted, {.body = MANY_RECORDS}},
    {"NestedToTheLimit", Kind::Scripted, {.body = NESTED_TO_THE_LIMIT}},
};
constexpr int FAULT_COUNT = std::size(faults);

void PrintTo(const Endpoint& endpoint, std::ostream* out) {
    *out << endpoint.name;
}

class Endpoints : public testing::TestWithParam<Endpoint> {
protected:
    void SetUp() override {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(0xAF1B18);
        ASSERT_TRUE(picture.save(pictureFile));
        ASSERT_TRUE(platform::parseJson(NESTED_TO_THE_LIMIT)) << "deeper than the reader goes";
    }

    /// The faults to try: all in the long version; a third of them, a different third for each endpoint,
    /// in the short one.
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
    void play(QString script) {
        script.replace("{picture}", pictureFile);
        for (const QString& command : script.split('\n', Qt::SkipEmptyParts)) {
            const platform::Value reply = run(command);
            ASSERT_TRUE(reply["ok"].isTruthy()) << command << ": " << reply["error"].toText() << "\n"
                                                << client->log().right(4000);
        }
    }

    /// The server that answers the call: the stand-in for a social network, or the sandbox.
    support::Sandbox& server() { return standIn ? *standIn : *sandbox; }
    int requestsFor(const QString& path) { return int(server().requests(path).size()); }

    /// A stand-in for the endpoint's social network where it has one, and the client's settings for it: the
    /// network's host is the stand-in's, and both servers' certificates are trusted.
    support::DriverOptions prepareServers(const Endpoint& endpoint) {
        if (!sandbox || endpoint.freshServer)
            sandbox.emplace(BUILD_DIR "/www");
        if (!endpoint.network)
            return {};
        standIn.emplace(BUILD_DIR "/www");
        const QString trusted = folder.filePath("trusted.pem");
        QFile file(trusted);
        EXPECT_TRUE(file.open(QFile::WriteOnly) &&
                    file.write(sandbox->caCertificate() + '\n' + standIn->caCertificate()) > 0);
        const QString redirect = "http://" + sandbox->setting("TIRRASOL_VK_OAUTH_HOST") + "/blank.html";
        for (const Canned& step : endpoint.canned) {
            standIn->script(step.path, {.body = QString(step.body).replace("{redirect}", redirect).toUtf8(),
                                        .headers = {{"Content-Type", step.type}}});
        }
        return {.environment = {{endpoint.network, standIn->setting("TIRRASOL_WEB_HOST")},
                                {"TIRRASOL_CA_FILE", trusted}}};
    }

    /// Sets the fault up, and gives the number of requests for the path until then.
    int arm(const Endpoint& endpoint, const Fault& fault) {
        if (fault.kind == Kind::Refused) {
            server().stop();
            sandboxDown = !standIn;
            return 0;
        }
        const int before = requestsFor(endpoint.path);
        Script script = fault.script;
        // The stand-in has no endpoint of its own that could answer.
        if (endpoint.reply && !script.status && !script.body)
            script.body = endpoint.reply;
        server().script(endpoint.path, script);
        return before;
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

    /// What a user can do about the shade drawn last, which lies over any other.
    struct WayOut {
        enum Kind { NoShade, Button, TapOnTheShade, None } kind = NoShade;
        QString button;
    };

    /// A shade that is left over the screen lies under a dialog that a user can answer. Its button takes it
    /// away, and a dialog that follows must have a way out too; a popup without a button goes with a tap on
    /// its shade, as a pick list does. A busy indicator offers no way out: the user can only wait.
    void expectWayOut() {
        for (int dialog = 0; dialog < 5; ++dialog) {
            const platform::Value tree = run("tree")["tree"];
            const WayOut exit = wayOut(tree);
            if (exit.kind == WayOut::NoShade || exit.kind == WayOut::TapOnTheShade)
                return;
            if (exit.kind == WayOut::None) {
                ADD_FAILURE() << "a shade with no way out: " << QString::fromUtf8(platform::toJson(tree));
                return;
            }
            if (const platform::Value reply = run("tap " + exit.button); !reply["ok"].isTruthy()) {
                ADD_FAILURE() << "the way out cannot be pressed: " << reply["error"].toText();
                return;
            }
            run("sleep 300");
        }
        ADD_FAILURE() << "the dialogs never end";
    }

    static WayOut wayOut(const platform::Value& tree) {
        // The dialog is drawn over its shade: it is what follows the shade among the shade's siblings.
        platform::Value siblings;
        qsizetype shade = -1;
        const std::function<void(const platform::Value&)> look = [&](const platform::Value& node) {
            const QList<platform::Value> children = node["children"].items();
            for (qsizetype index = 0; index < children.size(); ++index) {
                if (!isShown(children[index]))
                    continue;
                if (children[index]["name"].toText() == "shadow_bg")
                    std::tie(siblings, shade) = std::pair(node, index);
                look(children[index]);
            }
        };
        look(tree);
        if (shade < 0)
            return {};
        const QList<platform::Value> children = siblings["children"].items();
        for (const platform::Value& dialog : children.sliced(shade + 1)) {
            if (!isShown(dialog))
                continue;
            if (dialog["class"].toText() == "PreloaderDialog")
                return {WayOut::None};
            if (const QString button = buttonIn(dialog); !button.isEmpty())
                return {WayOut::Button, labelOf(dialog) + '/' + button};
        }
        return {siblings["class"].toText() == "PopUpView" ? WayOut::TapOnTheShade : WayOut::None};
    }

    /// A button inside `dialog`, one that turns it down where there is a choice; empty if it has none.
    static QString buttonIn(const platform::Value& dialog) {
        QStringList buttons;
        const std::function<void(const platform::Value&)> collect = [&](const platform::Value& node) {
            if (!isShown(node))
                return;
            const QString name = labelOf(node);
            if (node["class"].toText().contains("Button") || name.endsWith("_btn"))
                buttons.append(name);
            for (const platform::Value& child : node["children"].items())
                collect(child);
        };
        collect(dialog);
        for (const char* refusal : {"cancel", "cancel_btn", "close_btn"}) {
            if (buttons.contains(refusal))
                return refusal;
        }
        return buttons.value(0);
    }

    static bool isShown(const platform::Value& node) { return node["visible"].isAbsent(); }
    static QString labelOf(const platform::Value& node) {
        const QString name = node["name"].toText();
        return name.isEmpty() ? node["class"].toText() : name;
    }

    /// The secrets that the files of the client's storage hold in the clear, each after its file's name.
    static QStringList storedSecrets(const QString& folder, const QStringList& secrets) {
        QStringList found;
        for (QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             files.hasNext();) {
            QFile file(files.next());
            const QByteArray content = file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
            for (const QString& secret : secrets) {
                if (content.contains(secret.toUtf8()))
                    found.append(files.filePath().mid(folder.size()) + ": " + secret);
            }
        }
        return found;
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
        const bool refused = fault.kind == Kind::Refused;
        support::DriverOptions options = prepareServers(endpoint);
        if (fault.kind == Kind::Silent)
            options.environment.insert("TIRRASOL_HTTP_IDLE_LIMIT", QString::number(IDLE_LIMIT_SECONDS));
        int before = 0;
        if (endpoint.atStart) {
            before = arm(endpoint, fault);
            client.emplace(*sandbox, options);
        } else {
            client.emplace(*sandbox, options);
            ASSERT_NO_FATAL_FAILURE(play("wait login_field\n" + endpoint.setUp.text()));
            ASSERT_NO_FATAL_FAILURE(dismissAlerts());
            ASSERT_NO_FATAL_FAILURE(play(endpoint.ready.text()));
            before = arm(endpoint, fault);
        }
        // Without its server the client does not get past the splash, so there is nothing to trigger.
        if (!(endpoint.atStart && refused)) {
            ASSERT_NO_FATAL_FAILURE(play(endpoint.trigger.text()));
        }
        if (!refused) {
            EXPECT_TRUE(support::eventually([&] { return requestsFor(endpoint.path) > before; }))
                << "no request for " << endpoint.path;
        }
        // The client gives up on the reply and tells the user, before the server would have sent it.
        if (fault.kind == Kind::Silent)
            run(QString("sleep %1").arg(IDLE_LIMIT_SECONDS * 1000 + 1000));
        if (fault.kind == Kind::Late) {
            ASSERT_NO_FATAL_FAILURE(play(endpoint.leave.text()));
            server().release(endpoint.path);
            run("sleep 300");  // The late reply comes in and is handled.
        }
        expectSound();
        expectWayOut();
        // The server lets go of the reply that nobody waits for any more.
        if (fault.kind == Kind::Silent)
            server().release(endpoint.path);

        const int status = client->stop();
        EXPECT_EQ(status, 0) << client->log();
        // A server that is down keeps no record to take the secrets from.
        QStringList secrets = sandboxDown ? QStringList() : soak::secretsOf(*sandbox);
        if (standIn && !refused)
            secrets += soak::secretsOf(*standIn);
        const QString log = client->log();
        for (const QString& secret : secrets)
            EXPECT_FALSE(log.contains(secret)) << secret;
        EXPECT_THAT(storedSecrets(client->dataFolder(), secrets), testing::IsEmpty());
        bringBackServers();
    }

    void bringBackServers() {
        client.reset();
        standIn.reset();
        if (std::exchange(sandboxDown, false))
            sandbox->restart();
    }

    std::optional<support::Sandbox> sandbox;
    std::optional<support::Sandbox> standIn;
    bool sandboxDown = false;
    std::optional<support::Driver> client;
    QTemporaryDir folder;
    const QString pictureFile = folder.filePath("picture.png");
};

TEST_P(Endpoints, StandEveryBrokenReply) {
    for (const Fault* fault : faultsToTry()) {
        if (fault->kind == Kind::Late && GetParam().leave.text().isEmpty())
            continue;
        tryFault(GetParam(), *fault);
        if (HasFatalFailure())
            bringBackServers();
    }
}

INSTANTIATE_TEST_SUITE_P(, Endpoints, testing::ValuesIn(endpoints),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
