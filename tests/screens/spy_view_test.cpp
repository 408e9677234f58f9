/*
 * Drives SpyView, the preview of a player found by search, through scripted search replies and
 * taps on its tiles and buttons. A tap on a tile opens a video connection and fills the detail
 * text, and the action button then leads on to the chosen player's room. The tests share static
 * configuration such as AppCommonConfigNew::isVip and AppConfig, so each one sets the values it
 * depends on before it opens the view. Where a screen is left, they check that the connection went
 * with it.
 */
#include "core/config/config_loader.h"
#include "screens/base/app_session.h"
#include "search_screens.h"

namespace screens {
namespace {

using Peeping = SearchScreen;

QString alertText() {
    // A missing message gives an empty string, so the caller's comparison fails with readable text
    // instead of a null dereference.
    const auto message = as<TextField>(find("message", share(tirrasol::facade)));
    return message ? message->text() : QString();
}

TEST_F(Peeping, AReplyThatIsNoJsonIsReportedAndOkGoesBackWithoutARefresh) {
    // One body is no JSON at all, the other is JSON cut off in the middle; both have to end in the
    // same alert and build no container.
    for (const char* body : {"<html>", "{\"result\":true,"}) {
        open<SpyView>(body);
        EXPECT_EQ(alertText(), SpyView::JSON_ERROR) << body;
        EXPECT_EQ(part("container"), nullptr) << body;
        // Cleared in each round, since the name left by the first body would otherwise satisfy the
        // check for the second.
        Arrived::name.clear();
        tap(find("ok", share(tirrasol::facade)));
        EXPECT_EQ(Arrived::name, views::ROOM_LIST) << body;
        EXPECT_EQ(Arrived::direction, BaseView::MOVE_R) << body;
    }
    // Two bodies were opened and each open searched once, so a count of 2 after the full delay
    // shows that neither closed screen searched again.
    Clock::advance(PlayerSearchView::REFRESH_DELAY);
    EXPECT_EQ(searches().size(), 2);
}

TEST_F(Peeping, EveryChoicePlaysThePlayerOverANewConnectionAndOnlyAVipLearnsWhoItIs) {
    const QString selectUser = trans(LangObjNew::and_spy_selectuser);
    const QString activateVip = trans(LangObjNew::and_spy_activatevip);
    const struct {
        int isVip;
        QString detailBefore, detailAfter;
        bool buttonBefore;
        QString labelAfter;
    } cases[] = {
        {0, activateVip, activateVip, true, trans(LangObjNew::vip_status_non_active)},
        {1, selectUser, "Nina 30, Lisbon\nKiss 1", false, trans(LangObjNew::go_to_room)},
    };
    // Without VIP the lock stays over the picture and the detail keeps asking for activation, yet
    // the connection is made all the same. With VIP the detail turns from the prompt to the
    // player's data, and the button appears once a player is chosen.
    for (const auto& c : cases) {
        AppCommonConfigNew::isVip = c.isVip;
        const auto view =
            open<SpyView>(replyOf({{.id = "9001", .server = "127.0.0.1:1/live", .channel = "77"}}));
        EXPECT_EQ(part("maskLock")->visible(), !c.isVip) << c.isVip;
        EXPECT_EQ(detail(), c.detailBefore) << c.isVip;
        EXPECT_EQ(actionButton()->visible(), c.buttonBefore) << c.isVip;
        EXPECT_EQ(view->con(), nullptr);

        // Empty in the first round, so expired() holds trivially there. In the second it refers to
        // the first round's connection, which must be gone although the same tile was tapped
        // again. A strong pointer here would itself keep that connection alive.
        Weak<video::Connection> former;
        for (int choice = 0; choice < 2; ++choice) {
            tap(tile(0));
            ASSERT_TRUE(view->con()) << c.isVip;
            EXPECT_EQ(view->con()->server, "rtmp://127.0.0.1:1/live");
            EXPECT_EQ(view->con()->session, "session-7");
            EXPECT_EQ(view->vcIn()->url(), "77");
            EXPECT_EQ(view->vcIn()->isPlay(), true);
            // Under the lock cover, with or without it shown.
            const auto container = part<Container>("container");
            EXPECT_EQ(container->indexOf(view->vcIn()), container->indexOf(part("maskLock")) - 1);
            EXPECT_EQ(view->vcIn()->position(), part("maskLock")->position() + QPointF(2, 1));
            EXPECT_TRUE(former.expired()) << "the first connection is left behind";
            former = view->con();
        }
        EXPECT_EQ(detail(), c.detailAfter) << c.isVip;
        EXPECT_TRUE(actionButton()->visible()) << c.isVip;
        EXPECT_EQ(actionButton()->label(), c.labelAfter) << c.isVip;
        EXPECT_EQ(view->chosenRoom(), 101u);
    }
}

TEST_F(Peeping, ADetailThatWouldTakeMoreThanTwoLinesPutsTheRoomOnTheSameLine) {
    AppCommonConfigNew::isVip = 1;
    const Player wordy{.id = "9001",
                       .name = "Maximiliane",
                       .city = "Villafranca de los Caballeros del Campo Real",
                       .roomName = "Photo kiss 12"};
    open<SpyView>(replyOf({{.id = "9002", .name = "Bo", .city = "Oslo"}, wordy}));
    // Bo's data fits on one line, so the room goes on a second one after the line break. The long
    // city already fills more than that, and a further line for the room would make three, so a
    // space replaces the break.
    tap(tile(0));
    EXPECT_EQ(detail(), "Bo 30, Oslo\nKiss 1");
    tap(tile(1));
    EXPECT_EQ(detail(), "Maximiliane 30, Villafranca de los Caballeros del Campo Real Photo kiss 12");
}

TEST_F(Peeping, GoingToTheRoomSetsItUpEndsARunningGameAndLeavesAPrivateRoomAlone) {
    AppCommonConfigNew::isVip = 1;
    // Room 101 is listed with room_num 4, which is the number expected below. Room 555 is not in
    // the list and gives -1.
    ConfigLoader::selvarinRoomList = Value::list({Value::record({{"room_id", 101}, {"room_num", 4}}),
                                                  Value::record({{"room_id", 7}, {"room_num", 2}})});
    const struct {
        int room;
        bool inGame;
        int number;
    } cases[] = {{101, true, 4}, {555, false, -1}};
    for (const auto& [room, inGame, number] : cases) {
        // The package name, number type, category and inTypeRoom all start at values other than
        // those expected after the tap, so the checks can't pass on what was there before. They
        // are set again in each round because the tap overwrites them.
        AppConfig::PCKG_NAME = AppConfig::PCKG_NAME_SELVARIN;
        AppConfig::setROOM_NUMBER_TYPE(7);
        AppConfig::ROOM_CATEGORY_TYPE = "photo";
        AppConfig::inTypeRoom = true;
        AppConfig::isInGame = inGame;
        // Set in both rounds, to show that the private room is not ended even while this flag is
        // on.
        AppConfig::isInPrivateGame = true;
        const auto game = ViewManager::getCache<RunningRoom<views::GAME>>(viewContainer);
        const auto privateRoom = ViewManager::getCache<RunningRoom<views::PRIVATE>>(viewContainer);
        const auto view = open<SpyView>(replyOf({{.id = "9001", .room = room}}));
        tap(tile(0));
        tap(actionButton());

        EXPECT_EQ(Arrived::name, views::ROOM_LIST) << room;
        EXPECT_EQ(Arrived::direction, BaseView::MOVE_T) << room;
        EXPECT_EQ(AppSession::room_id, room);
        EXPECT_EQ(AppConfig::from_room_number, number);
        EXPECT_EQ(AppConfig::PCKG_NAME, AppConfig::PCKG_NAME_ONDRAVA);
        EXPECT_EQ(AppConfig::ROOM_NUMBER_TYPE(), 1u);
        EXPECT_EQ(AppConfig::ROOM_CATEGORY_TYPE, "video");
        EXPECT_FALSE(AppConfig::inTypeRoom);
        // The game is ended only in the round where isInGame was set; the cached room alone is not
        // enough.
        EXPECT_EQ(game->ended, inGame) << room;
        EXPECT_FALSE(privateRoom->ended) << room;
        EXPECT_EQ(view->con(), nullptr) << "the preview outlives the screen";
        // The first round leaves the cached game with ended set. Were it found again in the second
        // round, the check that no game was ended would fail.
        ViewManager::clearCache(views::GAME);
    }
}

TEST_F(Peeping, LeavingWhileThePreviewWaitsToReconnectLeavesNoConnectionBehind) {
    const auto view = open<SpyView>(replyOf({{.id = "9001", .server = "127.0.0.1:1/live"}}));
    tap(tile(0));
    // The failed attempt has to be on record before the screen is left, or the test would not
    // reach the wait between two attempts.
    ASSERT_TRUE(support::eventually([this] { return written("Failed connect to") > 0; }));
    // Weak references, because strong ones would keep both objects alive and the checks after
    // leaving could not succeed.
    const Weak<video::Connection> connection = view->con();
    const Weak<video::VideoChannelIn1> channel = view->vcIn();
    tapPanel("back_btn");
    EXPECT_TRUE(connection.expired());
    EXPECT_TRUE(channel.expired());
    // Counted after leaving, so attempts made earlier don't matter. An unchanged count after 30
    // seconds of clock time shows that no pending reconnect fired.
    const qsizetype attempts = written("Connection connect:");
    Clock::advance(30s);
    EXPECT_EQ(written("Connection connect:"), attempts);
}

}  // namespace
}  // namespace screens
