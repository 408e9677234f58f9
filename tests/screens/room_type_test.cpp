#include <QJsonDocument>

#include "core/config/config_loader.h"
#include "core/log/logger.h"
#include "screen_test.h"
#include "screens/lobby/room_type_board.h"
#include "screens/lobby/room_type_view.h"
#include "ui/dialog/alert.h"

namespace screens {
namespace {

constexpr auto GAME_INFO = "/files/game_info.v2.json";
constexpr auto HISTORY = "/profile/get-write-off-balance";
constexpr auto PRICES = "/payment/get-service";
constexpr auto NO_WRITE_OFF = R"({"result":true,"is_write_off":false})";
constexpr auto WRITE_OFF = R"({"result":true,"is_write_off":true,"balance":40})";
constexpr int AGE_GROUP = 3;

/// Stands where the screens that the room types lead to would arrive.
template <const char* const& Name>
struct Neighbour : LobbyView {
    // A template argument cannot point to a string literal, but it can refer to a named constant.
    // Each name thus makes a class of its own, which is what the cast in arriving goes by.
    static constexpr auto VIEW_NAME = Name;
    using LobbyView::LobbyView;
};
using RoomList = Neighbour<views::ROOM_LIST>;
using Private = Neighbour<views::PRIVATE>;

class RoomTypes : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        startUp();
        AppConfig::selectedAgeGroup = AGE_GROUP;
        Navigation::add<RoomList>();
        Navigation::add<Private>();
    }

    /// Kiss rooms numbered 2 and 1, listed in that order; room N has the media server mediaN.
    static QByteArray gameInfo() {
        QJsonObject rooms;
        for (const int number : {2, 1}) {
            // QJsonObject keeps its keys sorted, so room 2 under key 198 comes before room 1 under
            // key 199. A screen that took the first room listed would get media2 and port 2002,
            // not the lowest room's media1 and 2001.
            rooms[QString::number(200 - number)] = QJsonObject{{"type", AppConfig::ROOM_KISS},
                                                               {"age_group", AGE_GROUP},
                                                               {"country", "int"},
                                                               {"room_num", number},
                                                               {"ip_vs", QString("media%1").arg(number)},
                                                               {"port_ms", 2000 + number},
                                                               {"users", QJsonObject{{"1", number}}}};
        }
        return QJsonDocument({{"online_users", QJsonObject()}, {"rooms", rooms}}).toJson();
    }

    void open(const support::Script& history, bool holdsGameInfo = false) {
        // Both replies are scripted before the view exists, because showing it starts the
        // requests.
        sandbox.script(GAME_INFO, {.body = gameInfo(), .hold = holdsGameInfo});
        sandbox.script(HISTORY, history);
        view = show<RoomTypeView>();
    }
    static void awaitPrivateRoomQuestion() {
        ASSERT_TRUE(support::eventually([] { return dialog("confirm") != nullptr; }));
    }
    void awaitBoard() {
        ASSERT_TRUE(support::eventually([this] { return board() != nullptr; }));
    }
    /// Runs `action` and waits until the reply or failure that it asks for has come.
    static void awaitAnswer(const std::function<void()>& action) {
        const auto answers = [] {
            return Logger::buffer().count(QRegularExpression("Account API (reply|failure)"));
        };
        // Counted before the action runs, so an answer logged during it is not missed. The log
        // serves as the signal because a failed or ignored reply may change nothing on the screen
        // that a test could wait for.
        const auto before = answers();
        action();
        ASSERT_TRUE(support::eventually([&] { return answers() > before; }));
    }

    static Ptr<Container> dialog(const QString& name) {
        return as<Container>(tirrasol::facade->childByName(name));
    }
    Ptr<RoomTypeBoard> board() const { return as<RoomTypeBoard>(view->childByName("board")); }
    template <class View>
    Ptr<View> arriving() const {
        // The newest screen is the last child; the result is null if that one is of another class.
        return as<View>(viewContainer->children().back());
    }
    // Called before open, since the start goes by these values when it asks its question.
    // Declining sets both to 0, accepting clears from_room alone, and a failed start leaves
    // private_room_id at 5.
    static void waitForPrivateRoom() {
        AppConfig::private_room_id = 5;
        AppConfig::from_room = 3;
    }

    Ptr<RoomTypeView> view;
};

TEST_F(RoomTypes, EachStepOfTheStartWaitsForTheOneBefore) {
    waitForPrivateRoom();
    open({.body = NO_WRITE_OFF, .hold = true}, /*holdsGameInfo=*/true);
    ASSERT_TRUE(support::eventually([this] { return !sandbox.requests(GAME_INFO).isEmpty(); }));
    // Game info is still held here, so a history request would mean that the two steps overlap.
    EXPECT_TRUE(sandbox.requests(HISTORY).isEmpty());

    sandbox.release(GAME_INFO);
    ASSERT_TRUE(support::eventually([this] { return !sandbox.requests(HISTORY).isEmpty(); }));
    awaitAnswer([this] { sandbox.release(HISTORY); });
    EXPECT_TRUE(dialog("confirm"));
    EXPECT_FALSE(board());

    tap(dialog("confirm")->childByName("cancel"));
    EXPECT_TRUE(board());
    EXPECT_EQ(AppConfig::private_room_id, 0);
    EXPECT_EQ(AppConfig::from_room, 0);
}

TEST_F(RoomTypes, AFailedHistoryRequestEndsTheStart) {
    for (const support::Script& history :
         {support::Script{.status = 500}, support::Script{.body = "<html>"}}) {
        viewContainer->removeChildren();
        waitForPrivateRoom();
        awaitAnswer([&] { open(history); });
        EXPECT_FALSE(dialog("confirm") || board()) << history.status.value_or(200);
        EXPECT_EQ(AppConfig::private_room_id, 5);
    }
}

TEST_F(RoomTypes, AnOfferThatReplacesTheQuestionDeclinesThePrivateRoom) {
    waitForPrivateRoom();
    // Held so that the question is certain to be on the screen before the offer comes.
    sandbox.script(PRICES, {.body = R"({"result":1,"prices":{"1":{"PRICE":90}}})", .hold = true});
    open({.body = WRITE_OFF});
    awaitPrivateRoomQuestion();

    sandbox.release(PRICES);
    ASSERT_TRUE(support::eventually(Alert::isActive));
    EXPECT_FALSE(dialog("confirm"));
    EXPECT_TRUE(board());
    EXPECT_EQ(AppConfig::private_room_id, 0);
    EXPECT_EQ(AppConfig::from_room, 0);
}

TEST_F(RoomTypes, ATileChoosesItsKindOfRoomsAndOpensTheList) {
    const struct {
        const char* tile;
        QString moduleKey;
        uint type;
        QString category;
    } cases[] = {{"kiss_btn", "ondrava", 1, "video"}, {"selvarin_btn", "selvarin", 7, "photo"}};
    for (const auto& [tile, moduleKey, type, category] : cases) {
        viewContainer->removeChildren();
        open({.body = NO_WRITE_OFF});
        awaitBoard();
        tap(board()->part<Node>(tile));
        // Checked without a wait, so the tap itself has to set these values and bring the list.
        EXPECT_EQ(AppConfig::PCKG_NAME, moduleKey);
        EXPECT_EQ(AppConfig::ROOM_NUMBER_TYPE(), type);
        EXPECT_EQ(AppConfig::ROOM_CATEGORY_TYPE, category);
        EXPECT_FALSE(AppConfig::inTypeRoom) << tile;
        ASSERT_TRUE(arriving<RoomList>());
        EXPECT_EQ(arriving<RoomList>()->direction(), BaseView::MOVE_T);
    }
}

TEST_F(RoomTypes, APrivateRoomAcceptedAtOnceBorrowsTheLowestRoomsServer) {
    AppConfig::room_number = 0;
    waitForPrivateRoom();
    open({.body = NO_WRITE_OFF});
    awaitPrivateRoomQuestion();
    tap(dialog("confirm")->childByName("ok"));

    EXPECT_EQ(AppConfig::from_room, 0);
    EXPECT_EQ(AppConfig::private_room_id, 5);
    EXPECT_EQ(AppConfig::cs_url, "media1");
    EXPECT_EQ(AppConfig::vc_url, "rtmp://media1");
    EXPECT_EQ(AppConfig::cs_port, 2001);
    // A tile leaves this flag false on its way to the list; going straight to the private room
    // sets it.
    EXPECT_TRUE(AppConfig::inTypeRoom);
    EXPECT_FALSE(board());
    ASSERT_TRUE(arriving<Private>());
    EXPECT_EQ(arriving<Private>()->direction(), BaseView::MOVE_T);
}

TEST_F(RoomTypes, AnOfferArrivingAfterTheScreenWasLeftIsNotShown) {
    sandbox.script(PRICES, {.body = R"({"result":1,"prices":{"1":{"PRICE":90}}})", .hold = true});
    open({.body = WRITE_OFF});
    awaitBoard();
    // Leaving before the price request has gone out would let the test pass without any late
    // offer.
    ASSERT_TRUE(support::eventually([this] { return !sandbox.requests(PRICES).isEmpty(); }));
    tap(board()->kiss_btn);

    awaitAnswer([this] { sandbox.release(PRICES); });
    EXPECT_FALSE(Alert::isActive());
}

}  // namespace
}  // namespace screens
