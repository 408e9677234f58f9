#include "core/cache/list_file_cache.h"
#include "core/config/app_common_config_new.h"
#include "core/config/config_loader.h"
#include "fixtures/recording_room.h"
#include "platform/storage/files.h"
#include "screen_test.h"
#include "screens/base/app_session.h"
#include "screens/base/chosen_room.h"
#include "screens/room/start_game_view.h"
#include "support/downloads.h"
#include "support/modules.h"
#include "ui/text/ui_label.h"

namespace screens {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto BALANCE_PATH = "/mobile-api/balance";

/// Takes the place of every screen that a room leads to.
struct OtherScreen : LobbyView {
    // The base class gets the container, then the kept copy of the arrival lets go of it, so that
    // the screen holds no reference to what holds it. The member needs this-> because the const
    // parameter hides it.
    OtherScreen(const Arrival& arrival) : LobbyView(arrival.stageRef, arrival.direction), arrival(arrival) {
        this->arrival.stageRef = nullptr;
    }
    using LobbyView::goBack;
    using LobbyView::goTo;
    void destroy() override { released = true; }

    Arrival arrival;
    bool released = false;
};

template <const char* const& NAME>
void replaceScreen() {
    Navigation::add(NAME, [](const Arrival& arrival) -> Ptr<BaseView> {
        const auto screen = make<OtherScreen>(arrival);
        screen->setName(NAME);
        return screen;
    });
}

// The fields that follow from the id differ per room, so a mix-up shows: room 11 has media11, port
// 1911 and bottle11, room 35 has media35 and port 1935.
Value roomRecord(int id, int number) {
    return Value::record({{"room_id", id},
                          {"room_num", number},
                          {"ip_vs", QString("media%1").arg(id)},
                          {"port_ms", 1900 + id},
                          {"bottle_path", QString("bottle%1").arg(id)}});
}

class RoomHosts : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        startUp();
        replaceScreen<views::START>();
        replaceScreen<views::ROOM_LIST>();
        replaceScreen<views::SHOP>();
        replaceScreen<views::VIP>();
        viewContainer->add<OtherScreen>(views::ROOM_LIST, Arrival{viewContainer});

        // The key names the download and the signed name the module, and the two need not match:
        // ondrava has to hold kissroom, while kissroom under selvarin is refused further down.
        cache("ondrava", signedRoom("kissroom"));
        cache("selvarin", signedRoom("selvarin"));
        cache("private", signedRoom("private"));
        ConfigLoader::selvarinRoomList = Value::list({roomRecord(11, 1), roomRecord(35, 4)});
        chooseKissRooms();
        chooseRoom(11);
    }

    static QByteArray signedRoom(const QString& name) {
        return support::signedCodeModule(name, Files::read(RECORDING_ROOM).value());
    }

    void cache(const QString& key, const QByteArray& bytes) {
        ListFileCache::cachedURL[key] = folder.filePath(key);
        ASSERT_TRUE(Files::write(folder.filePath(key), bytes));
    }

    /// Lets the slides end, and gives the one screen that is left.
    Ptr<BaseView> settle() {
        Clock::advance(600ms);
        EXPECT_EQ(viewContainer->childCount(), 1);
        return as<BaseView>(viewContainer->children().back());
    }
    Ptr<OtherScreen> other() { return as<OtherScreen>(settle()); }
    /// The screen that was opened, its slide, and who opened it.
    QString arrival() {
        const auto screen = other();
        return screen ? screen->name() + " " + screen->direction() + " " + screen->arrival.from : "a room";
    }

    /// Opens a host, and forgets the calls of its room's start.
    void enter(const char* view) {
        other()->goTo(view, BaseView::MOVE_T);
        awaitRoom(view);
        EXPECT_THAT(takeCalls(), ElementsAre("initParams", "startSounds"));
    }
    // The host comes at once, but its room appears as a child only after the module has loaded,
    // hence the wait. Fails if the host has been swapped for another screen meanwhile.
    void awaitRoom(const char* view) {
        host = ViewManager::find(view).get();
        ASSERT_TRUE(support::eventually([this] { return host->childByName("room") != nullptr; }));
        room = host->part<RecordingRoom>("room");
        EXPECT_EQ(settle().get(), host);
    }
    QStringList takeCalls() { return std::exchange(room->calls, {}); }
    void tapBack() { tap(host->panelView->part<Node>("back_btn")); }

    QString alertText() const {
        const auto message = as<UILabel>(find("message", stage));
        return message ? message->text() : QString();
    }

    QTemporaryDir folder;
    /// Not held, so that it goes when it would in the client.
    KeptView* host = nullptr;
    // Held strongly, so a test can go on sending events from a room that its host has already
    // ended.
    Ptr<RecordingRoom> room;
};

TEST_F(RoomHosts, StartTheGameUnderThePanelWithTheCurrentState) {
    choosePhotoKissRooms();
    AppCommonConfigNew::selvarin_folder = "faces/";
    AppConfig::selvarin_avatar = "";
    ListFileCache::cachedURL.insert({{"en", "en.json"}, {"bottle", "stored bottle"}});
    enter(views::GAME);

    const double panelHeight = host->panelView->height();
    EXPECT_TRUE(AppConfig::isInGame);
    EXPECT_EQ(room->y(), panelHeight);
    EXPECT_EQ(host->panelView->title(), "Selvarin room №1");
    const Value expected = Value::record({{"selected_id_room", 11},
                                          {"room_number", 1},
                                          {"ip_ms", "media11"},
                                          {"port_ms", 1911},
                                          {"bottle_path", "bottle11"},
                                          {"game_type", "photo"},
                                          {"config_lang_file", "en.json"},
                                          {"selvarin_folder", "faces/"},
                                          {"panelHeight", panelHeight},
                                          {"appGameHeight", 442 - panelHeight}});
    for (const auto& [key, value] : expected.fields())
        EXPECT_EQ(room->params[key], value) << key;
    EXPECT_FALSE(room->params.has("selvarin_avatar"));
    EXPECT_TRUE(room->params["ban_time"].isSameAs(AppConfig::ban_time));

    // On this site type the bottle comes from the cached files and not from the room's record, so
    // bottle11 gives way to the stored one, even though the change leads to the same room 11.
    AppConfig::site_type = "ios";
    room->send("gameEventChangeRoom", Value::record({{"num", 11}}));
    EXPECT_EQ(room->params["bottle_path"], "stored bottle");
}

TEST_F(RoomHosts, ChangeToAListedRoomInPlace) {
    enter(views::GAME);
    AppConfig::inTypeRoom = true;
    // The number arrives as text with a fraction; 35.7 is cut to 35, which is the room with number
    // 4.
    room->send("gameEventChangeRoom", Value::record({{"num", "35.7"}}));
    EXPECT_THAT(takeCalls(), ElementsAre("destroyRoom", "initParams"));
    EXPECT_EQ(room->params["selected_id_room"], 35);
    EXPECT_EQ(room->params["ip_ms"], "media35");
    EXPECT_EQ(host->panelView->title(), "Kiss room №4");
    EXPECT_FALSE(AppConfig::inTypeRoom);

    room->send("gameEventAddBalance");
    EXPECT_EQ(arrival(), "ChargeBalanceView left StartGameView");
    // Opening the shop calls nothing on the game room here: the stop comes on the way back, right
    // before the start. A private room is stopped as soon as its shop opens.
    EXPECT_THAT(takeCalls(), IsEmpty());
    ViewManager::runningRoom()->buyService("vip", Value::record({{"id_pack", 3}}));
    other()->goBack();
    EXPECT_EQ(settle().get(), host);
    EXPECT_THAT(takeCalls(), ElementsAre("buyService vip 3", "stopSounds", "startSounds"));
}

TEST_F(RoomHosts, StopTheSoundOnlyForAScreenThatDoesOpen) {
    // Without a maker for the shop the navigation has nothing to open, so the room must keep its
    // sounds.
    Navigation::add(views::SHOP, nullptr);
    for (const char* view : {views::GAME, views::PRIVATE}) {
        enter(view);
        room->send("gameEventAddBalance");
        EXPECT_EQ(settle().get(), host) << "there is no shop";
        room->send("gameEventShowOrderVip");
        const auto vip = other();
        vip->goBack();
        EXPECT_EQ(settle().get(), host);
        // The VIP screen has already left, so this second step back must not start the sounds
        // again.
        vip->goBack();
        EXPECT_THAT(takeCalls(), ElementsAre("stopSounds", "startSounds")) << view;

        room->send("gameEventChangeRoom");
        EXPECT_EQ(arrival(), QString("RoomListView down ") + view);
    }
}

TEST_F(RoomHosts, LeadToTheRoomListOnAnyOtherChange) {
    // No number, zero, a negative one and an unlisted one all fail in the game. The last case has
    // a listed number, but a private room does not change in place.
    const std::pair<const char*, Value> cases[] = {
        {views::GAME, {}}, {views::GAME, 0}, {views::GAME, -11}, {views::GAME, 99}, {views::PRIVATE, 35}};
    for (const auto& [view, num] : cases) {
        enter(view);
        room->send("gameEventChangeRoom", Value::record({{"num", num}}));
        EXPECT_EQ(arrival(), QString("RoomListView down ") + view) << num.toText();
        EXPECT_THAT(takeCalls(), ElementsAre("destroyRoom"));
        EXPECT_FALSE(ViewManager::find(view));
        EXPECT_FALSE(AppConfig::isInGame || AppConfig::isInPrivateGame);
        EXPECT_EQ(AppSession::room_id, 11);
    }
}

TEST_F(RoomHosts, LeaveOnBackOnlyWhenTheRoomAnswers) {
    other()->goTo(views::GAME, BaseView::MOVE_T);
    // No room child exists yet that could answer, so this Back has to pass without effect and
    // without stopping the load.
    ViewManager::find(views::GAME)->panelView->dispatch(PanelButtonEvent(PanelButtonEvent::BACK));
    awaitRoom(views::GAME);
    EXPECT_THAT(takeCalls(), ElementsAre("initParams", "startSounds")) << "Back before the room had loaded";

    tapBack();
    EXPECT_EQ(settle().get(), host);
    EXPECT_THAT(takeCalls(), ElementsAre("closeRoom"));

    // The room answers both calls with a change event. The first answer ends it while closeRoom is
    // still running, which puts destroyRoom first in the record; the second must not end it twice.
    room->answers = {{"closeRoom", "gameEventChangeRoom"}, {"destroyRoom", "gameEventChangeRoom"}};
    const Weak<RecordingRoom> left = std::exchange(room, nullptr);
    tapBack();
    EXPECT_THAT(left.lock()->calls, ElementsAre("destroyRoom", "closeRoom"));
    EXPECT_EQ(arrival(), "RoomListView down StartGameView");
    EXPECT_TRUE(left.expired());
}

TEST_F(RoomHosts, PassOnOnlyGoodBalanceReplies) {
    sandbox.script(BALANCE_PATH, {.body = R"({"error":{"code":0},"balance":5})"});
    enter(views::GAME);
    ASSERT_TRUE(support::eventually([this] { return room->calls.contains("setBalance 5"); }));
    takeCalls();

    for (const char* bad : {"<html>", R"({"balance":1})", R"({"error":{"code":7},"balance":2})"}) {
        sandbox.script(BALANCE_PATH, {.body = bad});
        room->send("gameEventCheckBalance");
    }
    // One request from the room's start and three from the loop make 4. The wait has to come
    // before the next script call, or a late request would get the good reply and hide a bad one.
    ASSERT_TRUE(support::eventually([this] { return sandbox.requests(BALANCE_PATH).size() == 4; }));
    sandbox.script(BALANCE_PATH, {.body = R"({"error":{"code":0},"balance":"42"})"});
    room->send("gameEventCheckBalance");
    ASSERT_TRUE(support::eventually([this] { return !room->calls.isEmpty(); }));
    EXPECT_THAT(takeCalls(), ElementsAre("setBalance 42"));
    EXPECT_EQ(AppConfig::balance, 42);
}

TEST_F(RoomHosts, TakeAlertsAndVipNewsFromTheGameOnly) {
    // The private room goes first, because the game's round sets the static VIP state that the
    // private round expects to be untouched.
    for (const bool isGame : {false, true}) {
        enter(isGame ? views::GAME : views::PRIVATE);
        room->dispatch("gameEvent");
        room->dispatch(CEvent("gameEvent"));
        room->send("gameEventShowWhoWhere");
        // Each room sends the event meant for the other kind, which its host has to ignore.
        room->send(isGame ? "gameEventLeavePrivateRoom" : "gameEventEnterPrivateRoom");
        room->send("setVipStatus");
        room->send("gameEventShowVipOwned", Value::record({{"end_time", 90.5}}));
        room->send("gameEventShowAlert", Value::record({{"message", "Hello"}}));
        EXPECT_EQ(AppCommonConfigNew::isVip, isGame);
        EXPECT_EQ(AppCommonConfigNew::vipSecondsLeft() == 90, isGame);
        EXPECT_EQ(alertText(), isGame ? "Hello" : "");
        EXPECT_EQ(settle().get(), host);

        room->send("gameEventShowOrderVip", Value::record({{"id_user", 8}}));
        EXPECT_EQ(arrival(), "VipAccountView left " + host->className());
        EXPECT_EQ(other()->arrival.data["id_user"], 8);
        host->destroyRoom();
        EXPECT_FALSE(ViewManager::find(isGame ? views::GAME : views::PRIVATE));
    }
}

TEST_F(RoomHosts, GoIntoAndOutOfAPrivateRoom) {
    enter(views::GAME);
    const QString file = ListFileCache::cachedURL.take("private");
    room->send("gameEventEnterPrivateRoom", Value::record({{"room_id", 500}}));
    EXPECT_EQ(settle().get(), host) << "the module was never downloaded";

    ListFileCache::cachedURL["private"] = file;
    AppConfig::selectedAgeGroup = 3;
    room->send("gameEventEnterPrivateRoom", Value::record({{"room_id", "501"}}));
    EXPECT_THAT(takeCalls(), ElementsAre("destroyRoom"));
    EXPECT_FALSE(ViewManager::find(views::GAME));
    EXPECT_EQ(AppConfig::from_room_number, 11);
    awaitRoom(views::PRIVATE);
    EXPECT_TRUE(AppConfig::isInPrivateGame && !AppConfig::isInGame);
    EXPECT_EQ(room->params.fields().first(), Value::Field("id_pr", 501));
    EXPECT_EQ(room->params["from_room"], 1);
    EXPECT_EQ(room->params["selectedAgeGroup"], 3);
    EXPECT_FALSE(room->params.has("game_type"));

    takeCalls();
    room->send("gameEventAddBalance");
    EXPECT_THAT(takeCalls(), ElementsAre("stopSounds"));
    EXPECT_EQ(arrival(), "ChargeBalanceView left PrivateView");

    // Sent while the shop is on display: the private room still leads away, and the next room id
    // comes from the event.
    room->send("gameEventLeavePrivateRoom", Value::record({{"from_room", 35}}));
    EXPECT_EQ(arrival(), "RoomListView down PrivateView");
    EXPECT_EQ(AppSession::room_id, 35);
    EXPECT_EQ(AppConfig::from_room_number, 1);
    EXPECT_EQ(AppConfig::private_room_id, 0);
    EXPECT_EQ(AppConfig::from_room, 0);
    EXPECT_FALSE(ViewManager::find(views::PRIVATE));
}

TEST_F(RoomHosts, ObeyARoomThatIsOffTheDisplay) {
    enter(views::GAME);
    room->send("gameEventAddBalance");
    const auto shop = other();
    room->send("gameEventChangeRoom", Value::record({{"num", 35}}));
    EXPECT_EQ(other(), shop);
    EXPECT_FALSE(shop->released);

    room->send("gameEventShowOrderVip");
    EXPECT_TRUE(shop->released);
    // Far less than the 600 ms that settle allows, so the ban comes before the VIP screen has been
    // given time to settle.
    Clock::advance(100ms);
    room->send("gameEventShowBanned", Value::record({{"time", 60}, {"text", "Rude"}}));
    EXPECT_EQ(arrival(), "StartView down StartGameView");
    EXPECT_EQ(AppConfig::ban_time,
              Value::list({Value::record(
                  {{"banned_time", 60}, {"banned_mes", "Rude\n" + trans(LangObjNew::banned)}})}));
    EXPECT_FALSE(AppConfig::isInGame);
    EXPECT_FALSE(ViewManager::find(views::GAME));
}

TEST_F(RoomHosts, StartTheSamePrivateRoomAgainAfterABan) {
    enter(views::PRIVATE);
    room->send("gameEventShowBanned", Value::record({{"time", 60}}));
    room->send("gameEventAddBalance");
    EXPECT_EQ(arrival(), "StartView down PrivateView") << "an ended room is not heard";
    EXPECT_EQ(AppConfig::ban_time.at(0)["banned_mes"], trans(LangObjNew::banned));
    EXPECT_FALSE(AppConfig::isInPrivateGame);

    // A banned private host is kept, unlike a game host, so opening it again reuses both host and
    // room: the old round is ended and the same room gets new parameters.
    AppConfig::private_room_id = 7;
    other()->goTo(views::PRIVATE, BaseView::MOVE_T);
    EXPECT_EQ(settle().get(), host);
    EXPECT_THAT(takeCalls(), ElementsAre("destroyRoom", "initParams"));
    EXPECT_EQ(room->params["id_pr"], 7);
    EXPECT_TRUE(AppConfig::isInPrivateGame);
    room->send("gameEventChangeRoom");
    EXPECT_EQ(arrival(), "RoomListView down PrivateView");
}

TEST_F(RoomHosts, NeverRunAModuleThatIsMissingOrRefused) {
    QByteArray changed = signedRoom("kissroom");
    // One flipped bit keeps the size but breaks the signature. The other two cases are a valid
    // signature under the wrong name and a listed file that is gone.
    changed[changed.size() / 2] ^= 1;
    cache("ondrava", changed);
    cache("selvarin", signedRoom("kissroom"));
    QFile::remove(ListFileCache::cachedURL["private"]);

    for (const QString key : {"ondrava", "selvarin", "private"}) {
        const QString view = key == "private" ? views::PRIVATE : views::GAME;
        AppConfig::PCKG_NAME = key;
        other()->goTo(view, BaseView::MOVE_L);
        host = ViewManager::find(view).get();
        ASSERT_TRUE(support::eventually([this] { return !alertText().isEmpty(); }));
        EXPECT_EQ(alertText(), "Internal server error");
        settle();
        tap(find("ok", stage));
        settle();
        tapBack();
        EXPECT_EQ(arrival(), "RoomListView down " + view);
        EXPECT_FALSE(ViewManager::find(view));
        // The module sets this variable when its code runs, so its absence shows that the refusal
        // came before that. The good module at the end proves that the mark works.
        EXPECT_FALSE(qEnvironmentVariableIsSet(RecordingRoom::HAS_RUN)) << key;
    }

    cache("private", signedRoom("private"));
    enter(views::PRIVATE);
    EXPECT_TRUE(qEnvironmentVariableIsSet(RecordingRoom::HAS_RUN));
}

TEST_F(RoomHosts, FetchAgainAModuleWhoseCodeDoesNotLoad) {
    // The signature fits, so this fails only when the library is loaded. The emptied date marks
    // the stored file as one to fetch again.
    support::storeDownload(sandbox, "ondrava", support::signedCodeModule("kissroom", "no library"));
    AppConfig::PCKG_NAME = "ondrava";
    other()->goTo(views::GAME, BaseView::MOVE_L);
    ASSERT_TRUE(support::eventually([this] { return !alertText().isEmpty(); }));
    EXPECT_EQ(support::storedDate("ondrava"), "");
}

}  // namespace
}  // namespace screens
