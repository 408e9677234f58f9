/*
 * Loads the room list from a made-up reply and checks how rooms are split, shown, picked and left.
 * A test calls open with room numbers; gameInfo turns them into the reply, the view builds its
 * left and right lists from it, and helpers read the rows back. A pick ends in static settings and
 * a photo dialog, while OK and Back lead to one of three neighbour screens that do nothing but
 * note when they are silenced.
 */
#include <QJsonDocument>

#include "core/config/config_loader.h"
#include "photo/avatar_form.h"
#include "screen_test.h"
#include "screens/base/app_session.h"
#include "screens/base/view_manager.h"
#include "screens/lobby/room_list_view.h"

namespace screens {
namespace {

using testing::ElementsAre;

constexpr auto GAME_INFO = "/files/game_info.v2.json";
constexpr int AGE_GROUP = 3;

/// Stands where the real neighbours of the list would arrive.
template <const char* const& Name>
struct Neighbour : KeptView {
    static constexpr auto VIEW_NAME = Name;
    using KeptView::KeptView;

    void buyService(const QString&, const Value&) override {}
    void stopSounds() override { silenced = true; }
    void startSounds() override {}
    void destroyRoom() override {}

    bool silenced = false;
};
using Game = Neighbour<views::GAME>;
using Private = Neighbour<views::PRIVATE>;
using RoomTypes = Neighbour<views::ROOM_TYPE>;

class RoomList : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        startUp();
        AppConfig::selectedAgeGroup = AGE_GROUP;
        ViewManager::add<Game>();
        ViewManager::add<Private>();
        Navigation::add<RoomTypes>();
    }

    /// Room N has the id 100 + N, its own media server, N men, and no women to speak of.
    static QByteArray gameInfo(const QList<int>& numbers) {
        QJsonObject rooms;
        // An odd room has no entry for women and an even one has -1: room 3 gets {"1": 3}, room 4
        // gets {"1": 4, "2": -1}. Both have to show as 0.
        for (const int number : numbers) {
            rooms[QString::number(100 + number)] = QJsonObject{
                {"type", AppConfig::ROOM_KISS},
                {"age_group", AGE_GROUP},
                {"country", "int"},
                {"room_num", QString::number(number)},
                {"users", number % 2 ? QJsonObject{{"1", number}} : QJsonObject{{"1", number}, {"2", -1}}},
                {"ip_vs", QString("media%1.invalid").arg(number)},
                {"port_ms", 2000 + number},
                {"bottle_path", QString("bottle%1").arg(number)}};
        }
        return QJsonDocument({{"online_users", QJsonObject()}, {"rooms", rooms}}).toJson();
    }

    // The reply has to be scripted before the view is shown, since showing it starts the load. The
    // wait then ends on the loader's answer, which is an error event in the failing case.
    void open(const support::Script& reply, const char* answer = Event::COMPLETE) {
        viewContainer->removeChildren();
        sandbox.script(GAME_INFO, reply);
        view = show<RoomListView>();
        waitFor(share(&ConfigLoader::dispatcher), answer);
    }
    void open(const QList<int>& numbers) { open(support::Script{.body = gameInfo(numbers)}); }

    std::vector<Ptr<ItemRenderer>> rows(const QString& side) const {
        return view->part<UIList>("touchList" + side)->items();
    }
    QList<int> numbersIn(const QString& side) const {
        QList<int> numbers;
        for (const auto& row : rows(side))
            numbers += row->number();
        return numbers;
    }

    static QStringList textsOf(const Ptr<Container>& row) {
        QStringList texts;
        for (const auto* name : {"roomtitle_lbl", "roomnum_lbl", "mroom_lbl", "wroom_lbl"})
            texts += as<Container>(row->children().front())->part<TextField>(name)->text();
        return texts;
    }

    // Dialogs lie on the facade and not in the view container, the last child being the topmost.
    Ptr<Container> topDialog() const { return as<Container>(tirrasol::facade->children().back()); }
    Ptr<AvatarForm> photoDialog() const { return as<AvatarForm>(topDialog()->children().back()); }
    void pressBack() { view->panelView->dispatch(PanelButtonEvent(PanelButtonEvent::BACK)); }
    template <class View>
    Ptr<View> arriving() const {
        // The newest screen is the last child, even while the old one is still there. Null when it
        // is of another type, so a test can also tell that nothing new came.
        return as<View>(viewContainer->children().back());
    }

    Ptr<RoomListView> view;
};

// The room's number, not its position, is compared with half the count of rooms, rounded up: 2, 7
// and 9 are three rooms, so the limit is 2 and 7 goes right although it is second. For five rooms
// the limit is 3.
TEST_F(RoomList, RoomsNumberedUpToHalfTheirCountStandOnTheLeft) {
    const struct {
        QList<int> rooms, left, right;
    } cases[] = {{{1, 2, 3, 4, 5}, {1, 2, 3}, {4, 5}},
                 {{1, 2, 3, 4}, {1, 2}, {3, 4}},
                 {{2, 7, 9}, {2}, {7, 9}},
                 {{1}, {1}, {}},
                 {{}, {}, {}}};
    for (const auto& [rooms, left, right] : cases) {
        open(rooms);
        EXPECT_EQ(numbersIn("Left"), left);
        EXPECT_EQ(numbersIn("Right"), right);
    }
}

TEST_F(RoomList, AMissingOrNegativeCountShowsAsZero) {
    open({1, 2});
    EXPECT_THAT(textsOf(rows("Left").at(0)), ElementsAre("Room", "1", "1", "0"));
    EXPECT_THAT(textsOf(rows("Right").at(0)), ElementsAre("Room", "2", "2", "0"));
}

TEST_F(RoomList, APickTakesTheRoomsOwnServerDespiteGapsAndOkEntersTheGame) {
    AppConfig::ROOM_CATEGORY_TYPE = AppConfig::ROOM_CATEGORY_PHOTO;
    open({2, 7, 9});
    tap(rows("Left").at(0));
    EXPECT_EQ(AppConfig::cs_url, "media2.invalid");
    ASSERT_TRUE(photoDialog());
    photoDialog()->closeForm();
    EXPECT_TRUE(arriving<RoomListView>());

    // Row 1 on the right is room 9, the third of three, so id 109 and port 2009 prove that the
    // room's own record was used and not one worked out from the position.
    tap(rows("Right").at(1));
    EXPECT_EQ(AppSession::room_id, 109);
    EXPECT_EQ(AppConfig::room_number, 9);
    EXPECT_EQ(AppConfig::vc_url, "rtmp://media9.invalid");
    EXPECT_EQ(AppConfig::cs_port, 2009);
    EXPECT_EQ(AppConfig::bottle_path, "bottle9");

    const auto dialog = photoDialog();
    ASSERT_TRUE(dialog);
    dialog->resultOk();
    EXPECT_FALSE(dialog->stage());
    ASSERT_TRUE(arriving<Game>());
    EXPECT_EQ(arriving<Game>()->direction(), BaseView::MOVE_T);
}

TEST_F(RoomList, EachListKeepsItsOwnSelectedRow) {
    open({1, 2, 3, 4, 5});
    // At a place that the row's artwork leaves clear, so that its shade shows.
    const auto colorOf = [this](const QString& side, int index) {
        const auto row = rows(side).at(index);
        const QPoint point = row->stageTransform().map(QPointF(2, row->height() / 2)).toPoint();
        return colorAt(point.x(), point.y());
    };
    const struct {
        QString side;
        int index;
        bool picked;
    } cases[] = {{"Left", 0, false}, {"Left", 1, true}, {"Right", 0, true}, {"Right", 1, false}};
    // Colours are taken before any tap, because a picked row is known only by its change. The last
    // taps are Left 1 and Right 0, so Left 0 has to look plain again while Right 0 keeps its
    // shade.
    QList<Rgb> plain;
    for (const auto& row : cases)
        plain += colorOf(row.side, row.index);

    for (const auto& [side, index] : {std::pair{"Left", 0}, {"Right", 0}, {"Left", 1}}) {
        tap(rows(side).at(index));
        ASSERT_TRUE(photoDialog());
        photoDialog()->closeForm();
    }
    for (qsizetype at = 0; at < plain.size(); ++at) {
        const auto& row = cases[at];
        EXPECT_EQ(colorOf(row.side, row.index) != plain[at], row.picked)
            << row.side.toStdString() << row.index;
    }
}

TEST_F(RoomList, BackLeadsToTheRunningRoomAndElseAlwaysToTheRoomTypes) {
    AppConfig::inTypeRoom = false;
    open(QList<int>{1});
    pressBack();
    ASSERT_TRUE(arriving<RoomTypes>());
    EXPECT_EQ(arriving<RoomTypes>()->direction(), BaseView::MOVE_D);

    const auto backLeadsTo = [this](const auto& kept) {
        open(QList<int>{1});
        pressBack();
        EXPECT_EQ(viewContainer->children().back(), kept) << kept->className().toStdString();
        EXPECT_EQ(kept->direction(), BaseView::MOVE_R);
        EXPECT_TRUE(kept->silenced);
    };
    AppConfig::isInPrivateGame = true;
    backLeadsTo(ViewManager::getCache<Private>(viewContainer));
    // The private flag is still set, so this also shows that a running game goes before a private
    // room.
    AppConfig::isInGame = true;
    backLeadsTo(ViewManager::getCache<Game>(viewContainer));
}

TEST_F(RoomList, AFailedLoadAlertsAndALaterLoadBuildsNoList) {
    open(support::Script{.status = 503}, Event::IO_ERROR);
    EXPECT_EQ(topDialog()->name(), "alert");

    // Loads share one dispatcher, so this success reaches whoever still listens. After its own
    // failure the list must not take another file's answer for its rooms.
    ConfigLoader::init(AppConfig::gifts_link);
    waitFor(share(&ConfigLoader::dispatcher), Event::COMPLETE);
    EXPECT_FALSE(view->childByName("touchListLeft"));
    pressBack();
    EXPECT_TRUE(arriving<RoomTypes>());
}

}  // namespace
}  // namespace screens
