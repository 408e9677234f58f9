/*
 * Opens the who-where search screen on scripted server replies and checks what a player sees after
 * taps, presses and a refresh. The tests tap tiles where a choice matters, then read the card, the
 * detail text and the action button. The static flag AppCommonConfigNew::isVip changes how card
 * and button behave, so tests that need VIP set it before they open the view. In crowd() replies,
 * tile n shows Player n+1 in room 101+n.
 */
#include "search_screens.h"

namespace screens {
namespace {

using WhoWhere = SearchScreen;

// isVip is left alone because this test reads the locks, and a VIP's card has no lock_right, as
// the names test below checks at its end.
TEST_F(WhoWhere, TheCardOpensBesideTheTileAndToItsLeftWhereItWouldPassThePage) {
    const auto view = open<WhoWhereView>(replyOf(crowd(14)));
    // Seven columns of two; the fifth column is the first whose card would pass the page.
    const std::pair<int, bool> cases[] = {{0, false}, {1, false}, {8, false},
                                          {10, true}, {13, true}, {2, false}};
    // The last case goes back to the right after two leftward ones, so a lock still showing from
    // an earlier choice would fail here.
    for (const auto& [index, leftward] : cases) {
        tap(tile(index));
        const Ptr<WhoWhereCard> card = view->card();
        ASSERT_TRUE(card);
        ASSERT_EQ(card->parent(), list().get()) << index;
        const QRectF chosen = tile(index)->stageBounds();
        const QRectF lock = (leftward ? card->lock_left : card->lock_right)->stageBounds();
        EXPECT_TRUE((leftward ? card->lock_left : card->lock_right)->visible()) << index;
        EXPECT_FALSE((leftward ? card->lock_right : card->lock_left)->visible()) << index;
        if (leftward)
            EXPECT_LT(lock.right(), chosen.left()) << index;
        else
            EXPECT_GT(lock.left(), chosen.right()) << index;
        // The background reaches past the tile on every side, and the tile lies on it.
        const QRectF ground = card->part<Node>("whiteBg")->stageBounds();
        EXPECT_TRUE(ground.contains(chosen)) << index;
        // Both are children of the list, so their indexes compare: the higher one is drawn later,
        // on top.
        EXPECT_GT(list()->indexOf(tile(index)), list()->indexOf(card)) << index;
        EXPECT_EQ(card->lblNickName->text(), "Player " + QString::number(index + 1)) << index;
        EXPECT_EQ(view->chosenRoom(), uint(101 + index));
    }
}

TEST_F(WhoWhere, APressAnywherePutsTheCardAndTheGoToRoomButtonAwayUntilTheNextChoice) {
    AppCommonConfigNew::isVip = 1;
    const auto view = open<WhoWhereView>(replyOf(crowd(4)));
    EXPECT_FALSE(actionButton()->visible());
    const QPointF elsewhere = part("title")->stageBounds().center();
    for (int index : {0, 3}) {
        tap(tile(index));
        EXPECT_TRUE(view->card()->parent()) << index;
        EXPECT_TRUE(actionButton()->visible()) << index;
        EXPECT_EQ(actionButton()->label(), trans(LangObjNew::go_to_room));
        EXPECT_EQ(detail(), "Player " + QString::number(index + 1) + " 30, Lisbon");
        // Press and release are sent apart, so the checks between them prove that the press alone
        // hides both.
        stage->pressPointer(elsewhere);
        EXPECT_FALSE(view->card()->parent()) << index;
        EXPECT_FALSE(actionButton()->visible()) << index;
        stage->releasePointer(elsewhere);
    }
    // A press on the button itself hides only the card, and the button leads to the chosen room.
    tap(tile(1));
    tap(actionButton());
    EXPECT_EQ(Arrived::name, views::ROOM_LIST);
    EXPECT_EQ(Arrived::direction, BaseView::MOVE_T);
}

TEST_F(WhoWhere, WithoutVipTheFirstPressElsewhereTakesTheVipButtonAwayForTheVisit) {
    open<WhoWhereView>(replyOf(crowd(4)));
    EXPECT_TRUE(actionButton()->visible());
    tap(actionButton());
    EXPECT_EQ(Arrived::name, views::VIP);

    const auto view = open<WhoWhereView>(replyOf(crowd(4)));
    // This tap is itself the first press elsewhere: it opens the card yet takes the button away,
    // where a VIP's choice would show it.
    tap(tile(0));
    EXPECT_FALSE(actionButton()->visible());
    EXPECT_TRUE(view->card()->lock_right->visible());
    EXPECT_EQ(detail(), trans(LangObjNew::and_whowhere_activatevip));
    tap(tile(1));
    EXPECT_FALSE(actionButton()->visible());
}

TEST_F(WhoWhere, NamesAndPlacesAreShownAsTheyAreWrittenAndANamelessPlayerAsQuestionMarks) {
    AppCommonConfigNew::isVip = 1;
    // Fields left out take the helper's defaults, which the first and third cases show: female,
    // 30, Lisbon, Kiss 1.
    const auto view = open<WhoWhereView>(replyOf({
        {.id = "9001", .name = "", .city = "Porto"},
        {.id = "9002",
         .name = "<b>Bo</b>",
         .sex = "male",
         .age = 41,
         .city = "<b>Rome</b>",
         .roomName = "<i>Kiss</i> &amp; co"},
        {.id = "9003", .name = ""},
    }));
    // In the second case the tags and the escaped ampersand must come out letter for letter,
    // neither rendered nor decoded.
    const struct {
        int tile;
        QString nick, city, gender, room, detail;
    } cases[] = {
        {0, "??????????", "City: Porto", "Gender: female", "Now playing: Kiss 1", "?????????? 30, Porto"},
        {1, "<b>Bo</b>", "City: <b>Rome</b>", "Gender: male", "Now playing: <i>Kiss</i> &amp; co",
         "<b>Bo</b> 41, <b>Rome</b>"},
        {2, "??????????", "City: Lisbon", "Gender: female", "Now playing: Kiss 1", "?????????? 30, Lisbon"},
    };
    for (const auto& c : cases) {
        tap(tile(c.tile));
        const Ptr<WhoWhereCard> card = view->card();
        EXPECT_EQ(card->lblNickName->text(), c.nick) << c.tile;
        EXPECT_EQ(card->lblLocation->text(), c.city) << c.tile;
        EXPECT_EQ(card->lblGender->text(), c.gender) << c.tile;
        EXPECT_EQ(card->lblRoom->text(), c.room) << c.tile;
        EXPECT_EQ(detail(), c.detail) << c.tile;
    }
    EXPECT_EQ(view->card()->lock_right, nullptr);
}

TEST_F(WhoWhere, ARefreshRefillsTheTilesAndHidesTheCardButKeepsTheChoice) {
    AppCommonConfigNew::isVip = 1;
    const auto view = open<WhoWhereView>(replyOf(crowd(4)));
    tap(tile(2));
    // Scripted before the clock moves, since passing REFRESH_DELAY sends the second search.
    sandbox.script(SEARCH, {.body = replyOf(crowd(9))});
    Clock::advance(PlayerSearchView::REFRESH_DELAY);
    awaitReplies(2);
    EXPECT_FALSE(view->card()->parent());
    EXPECT_EQ(list()->length(), 9);
    // Tile 2 was in room 103 (101 + 2), and the choice outlives the refill.
    EXPECT_EQ(view->chosenRoom(), 103u);
    EXPECT_EQ(detail(), "Player 3 30, Lisbon");
    EXPECT_TRUE(actionButton()->visible());
}

TEST_F(WhoWhere, AReplyThatIsNoJsonIsDroppedQuietlyAndEndsTheCycle) {
    open<WhoWhereView>("<html>");
    EXPECT_EQ(part("container"), nullptr);
    EXPECT_FALSE(Alert::isActive());
    // A live cycle would search again after this delay; the one request counted below is the one
    // that opened the view.
    Clock::advance(PlayerSearchView::REFRESH_DELAY);
    EXPECT_EQ(searches().size(), 1);
}

}  // namespace
}  // namespace screens
