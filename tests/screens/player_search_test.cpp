/*
 * Tests the two player search screens, SpyView and WhoWhereView, from the request they send to the
 * tiles, cards and screens a tap leads to. A scripted server answers the searches and can hold a
 * reply back, while Clock drives the refreshes and the carousel's slides. Requests and replies are
 * counted over a whole test, so the order of opening, waiting and releasing matters. The carousel
 * tests run both screens through the same steps with their own page sizes.
 */
#include "platform/display/bitmap.h"
#include "platform/symbols/symbol.h"
#include "screens/search/spy_item_render.h"
#include "search_screens.h"

namespace screens {
namespace {

// The digits are grouped from the right and the first group is filled up with zeros, so 1234
// becomes 001/234 and even 7 becomes 007. The last group names the file and the others are
// folders. Among the refused ids are full-width and Arabic digits, which QChar::isDigit accepts,
// so a test by that function alone would let them through.
TEST(SnapshotAddress, GroupsTheDigitsOfTheUserIdByThreesAtEveryLength) {
    settings().contentHost = "content.test:8080";
    const std::pair<const char*, const char*> cases[] = {{"123", "123.jpg"},
                                                         {"1234", "001/234.jpg"},
                                                         {"123456", "123/456.jpg"},
                                                         {"1234567", "001/234/567.jpg"},
                                                         {"12345678", "012/345/678.jpg"},
                                                         {"7", "007.jpg"},
                                                         {"12", "012.jpg"},
                                                         {"10", "010.jpg"},
                                                         {"90123", "090/123.jpg"},
                                                         {"123456789", "123/456/789.jpg"},
                                                         {"1234567890", "001/234/567/890.jpg"}};
    for (const auto& [id, path] : cases)
        EXPECT_EQ(SpyItemRender::getUrl(id),
                  QString("http://content.test:8080/tirrasol/video/snapshot/") + path)
            << id;
    // Anything else could lead out of the snapshot folder, or nowhere.
    for (const QString id : {"", "12a", "-12", " 12", "1/2", "../1", "１２", "١٢"})
        EXPECT_EQ(SpyItemRender::getUrl(id), "") << id;
}

TEST_F(SearchScreen, ATileTakesTheSnapshotInItsOwnShapeAndAnIdOfOtherSignsLoadsNothing) {
    open<SpyView>(replyOf({{.id = "441"}, {.id = "4x1"}}));
    const Ptr<Node> snapshot = tile(0);
    // One pixel inside the bounding box is still outside the tile's own shape, so this point shows
    // the ground behind it.
    const QPoint corner = snapshot->stageBounds().topLeft().toPoint() + QPoint(1, 1);
    const QPoint middle = snapshot->stageBounds().center().toPoint();
    // Both colours are taken before the picture is drawn, so that the later comparison tells where
    // it has painted.
    const Rgb ground = colorAt(corner.x(), corner.y());
    const Rgb face = colorAt(middle.x(), middle.y());

    const auto picture = as<Bitmap>(find("picture", snapshot));
    ASSERT_TRUE(picture);
    ASSERT_TRUE(support::eventually([&] { return colorAt(middle.x(), middle.y()) != face; }));
    // The middle has changed and the corner has not, so the picture is cut to the shape of the
    // tile instead of filling its box.
    EXPECT_EQ(colorAt(corner.x(), corner.y()), ground);
    // An id that gives no address must not even create a picture.
    EXPECT_EQ(find("picture", tile(1)), nullptr);
    EXPECT_EQ(sandbox.requests("/tirrasol/video/snapshot/441.jpg").size(), 1);
}

TEST_F(SearchScreen, EachTriggerSendsItsOwnFiltersAndNoOtherField) {
    // The maps are compared as a whole, so a field too many fails the test just as a missing or
    // wrong one does.
    const QMap<QString, QString> common = {
        {"mod", "Prying"},   {"age", "3"},           {"action", "filter"},    {"platform", "site"},
        {"app", "tirrasol"}, {"filters[room]", "1"}, {"filters[limit]", "0"}, {"id_user", "42"}};
    // Only the peeping screen asks for the names in the user's language.
    open<WhoWhereView>();
    EXPECT_EQ(searches().last().parameters, common);
    const auto view = open<SpyView>();
    QMap<QString, QString> opened = common;
    opened.insert("lang", "en");
    EXPECT_EQ(searches().last().parameters, opened);

    const auto clearNick = [this] { part<UIInputField>("inputSearchByNick")->clear(); };
    const struct {
        const char* trigger;
        // The cases run on one screen and build on each other: the nick typed first stays in the
        // field while the gender buttons are tapped, and Enter later sends it with a plus sign
        // added.
        std::function<void()> act;
        QMap<QString, QString> filters;
    } cases[] = {
        {"search button",
         [&] {
             typeNick("a&b=c%d");
             // The nick holds signs that have a meaning in a form body; unless they are encoded,
             // the server would see other fields or another text.
             tap(part("search_btn"));
         },
         {{"filters[nick]", "a&b=c%d"}}},
        {"girls", [&] { tap(part("girls_tbtn")); }, {{"filters[gender]", "2"}}},
        {"girls again", [&] { tap(part("girls_tbtn")); }, {{"filters[gender]", "2"}}},
        {"Enter",
         [&] {
             typeNick("+");
             key(Qt::Key_Return);
         },
         {{"filters[nick]", "a&b=c%d+"}}},
        {"boys", [&] { tap(part("boys_tbtn")); }, {{"filters[gender]", "1"}}},
        {"all", [&] { tap(part("all_tbtn")); }, {}},
        {"empty search",
         [&] {
             clearNick();
             tap(part("search_btn"));
         },
         {}},
        {"Enter in an empty field",
         [&] {
             // The tap comes first so that the key goes to this field.
             tap(part("inputSearchByNick"));
             key(Qt::Key_Enter);
         },
         {}},
    };
    for (const auto& [trigger, act, filters] : cases) {
        sandbox.script(SEARCH, {.body = replyOf(crowd(2))});
        // The count is taken before the trigger, so the wait ends with the reply to this trigger
        // and not with an earlier one.
        const qsizetype before = replies();
        act();
        awaitReplies(before + 1);
        QMap<QString, QString> expected = opened;
        // A search by nick carries no gender and a choice of gender carries no nick, even though
        // the field still has its text. Each case therefore adds only its own filters to the
        // fields sent on opening.
        expected.insert(filters);
        EXPECT_EQ(searches().last().parameters, expected) << trigger;
        // A request without a gender filter has to leave the screen's gender at 0.
        EXPECT_EQ(view->globalGender(), filters.value("filters[gender]", "0").toInt()) << trigger;
        EXPECT_EQ(view->globalNick(), filters.value("filters[nick]")) << trigger;
    }
}

TEST_F(SearchScreen, TheRefreshSendsTheFiltersOfTheRequestWhoseReplyArmedItAndOnlyOneIsArmed) {
    open<SpyView>();
    Clock::advance(30s);
    // Only the reply to the girls' search is held back; the refresh that follows it is answered at
    // once.
    sandbox.script(SEARCH, {.hold = true});
    tap(part("girls_tbtn"));
    ASSERT_TRUE(support::eventually([this] { return searches().size() == 2; }));

    // The first reply's refresh comes while the girls are still being looked for.
    Clock::advance(30s);
    ASSERT_TRUE(support::eventually([this] { return searches().size() == 3; }));
    // Index 2 is the refresh. It was armed by the first reply and so repeats that request's
    // filters, although the girls have been chosen since.
    EXPECT_FALSE(searches().at(2).parameters.contains("filters[gender]"));
    awaitReplies(2);
    // The girls' reply is let go only after the refresh has been answered, so it arrives third
    // although its request was the second.
    sandbox.release(SEARCH);
    awaitReplies(3);

    // The late reply replaced that refresh with its own.
    Clock::advance(PlayerSearchView::REFRESH_DELAY);
    awaitReplies(4);
    // Two replies have each armed a refresh by now. If both were still waiting, a fifth search
    // would have gone out.
    ASSERT_EQ(searches().size(), 4);
    EXPECT_EQ(searches().at(3).parameters.value("filters[gender]"), "2");
}

TEST_F(SearchScreen, AReplyWithoutPlayersShowsTheEmptyLabelUntilARefreshBringsSome) {
    // No players are shown when the result is false, even if users come with it, nor when the
    // users are missing, empty or an array, nor when the whole object is empty.
    const char* bodies[] = {R"({"result":false,"users":{"9001":{"name":"Ann"}}})", R"({"result":true})",
                            R"({"result":1,"users":{}})", R"({})", R"({"result":true,"users":[]})"};
    for (const char* body : bodies) {
        open<SpyView>(body);
        EXPECT_TRUE(part("titleNoUsers")->visible()) << body;
        EXPECT_FALSE(part("carouselUsers")->visible()) << body;
        EXPECT_EQ(list()->length(), 0) << body;
        // Without players the bar follows the width of the empty label's layout, 5 less than
        // EMPTY_WIDTH.
        EXPECT_EQ(part("vipBar")->width(), PlayerSearchView::EMPTY_WIDTH - 5) << body;
    }
    sandbox.script(SEARCH, {.body = replyOf(crowd(3))});
    Clock::advance(PlayerSearchView::REFRESH_DELAY);
    // The five bodies were answered once each, so the reply to the refresh is the sixth.
    awaitReplies(qsizetype(std::size(bodies)) + 1);
    EXPECT_FALSE(part("titleNoUsers")->visible());
    EXPECT_TRUE(part("carouselUsers")->visible());
    EXPECT_EQ(list()->length(), 3);
}

/// What the tile carousels of the two screens are tested with.
struct TilePages {
    // True opens SpyView, false WhoWhereView.
    bool spy;
    int players;
    /// Tiles on a page, and the pages that those players fill.
    int perPage, pages;
};
// Both numbers fill their last page: 15 pages of 8 make 120, and 26 pages of 14 make 364.
const TilePages TILE_PAGES[] = {{true, 120, 8, 15}, {false, 364, 14, 26}};

class SearchCarousel : public SearchScreen {
protected:
    Ptr<UIMobileCarousel> openWith(const TilePages& screen) {
        const QByteArray reply = replyOf(crowd(screen.players));
        // The two calls give pointers to different classes, so one is turned into the common base
        // for the conditional to compile.
        screen.spy ? Ptr<BaseView>(open<SpyView>(reply)) : open<WhoWhereView>(reply);
        return part<UIMobileCarousel>("carouselUsers");
    }
    /// Where a drag starts: on the top tile of the page's last column, so that the finger can go far to the
    /// left without leaving the carousel; at a whole pixel, as a finger is.
    QPointF lastColumn(const TilePages& screen) const {
        // Tiles fill a column from top to bottom, two to a column. With 8 on a page the last
        // column holds 6 and 7, and 8 - 2 picks the upper one.
        return centerOf(tile(screen.perPage - 2)).toPoint().toPointF();
    }
};

TEST_F(SearchCarousel, ThereIsADotForEachPageAndTheLastPageBeginsWithItsPlayers) {
    for (const TilePages& screen : TILE_PAGES) {
        SCOPED_TRACE(screen.spy ? "SpyView" : "WhoWhereView");
        const auto carousel = openWith(screen);
        EXPECT_EQ(carousel->pagesCount(), uint32_t(screen.pages));
        EXPECT_EQ(as<Container>(find("tabContainer", carousel))->childCount(), screen.pages);

        // Both points are taken before the first swipe, because the tiles move away from them
        // afterwards.
        const QPointF first = centerOf(tile(0)), from = lastColumn(screen);
        // For 15 pages this makes 16 swipes where 14 would do, so the extra ones also show that
        // the carousel stops at its last page.
        for (int swipe = 0; swipe <= screen.pages; ++swipe) {
            stage->pressPointer(from);
            stage->movePointer(from - QPointF(120, 0));
            stage->releasePointer(from - QPointF(120, 0));
            // The slide has to come to rest before the next press.
            Clock::advance(600ms);
        }
        EXPECT_EQ(carousel->page(), uint32_t(screen.pages - 1));
        const Ptr<Node> shown = stage->nodeAt(first);
        // The last page must begin where the first one did: tile 112 of the 120, or tile 350 of
        // the 364, lies at the point where tile 0 was.
        EXPECT_TRUE(shown->isInside(*tile((screen.pages - 1) * screen.perPage))) << shown->name();
    }
}

TEST_F(SearchCarousel, TheTilesFollowTheFingerPixelForPixel) {
    for (const TilePages& screen : TILE_PAGES) {
        SCOPED_TRACE(screen.spy ? "SpyView" : "WhoWhereView");
        openWith(screen);
        const double before = tile(0)->stageBounds().x();
        const QPointF from = lastColumn(screen);
        for (const double distance : {40.0, 100.0, 150.0}) {
            stage->pressPointer(from);
            stage->movePointer(from - QPointF(distance, 0));
            // The position is read while the finger is still down, before the release lets the
            // carousel settle on a page.
            EXPECT_NEAR(before - tile(0)->stageBounds().x(), distance, 1) << distance;
            stage->releasePointer(from - QPointF(distance, 0));
            Clock::advance(600ms);
            // Back to the first page for the next drag.
            stage->pressPointer(from - QPointF(distance, 0));
            stage->movePointer(from);
            stage->releasePointer(from);
            Clock::advance(600ms);
            // An exact match is required, since a small drift would add up over the following
            // drags.
            ASSERT_EQ(tile(0)->stageBounds().x(), before) << distance;
        }
    }
}

// A few thousand players page as a dozen do, but only the page in view and those on either side of it have
// tiles and ask for snapshots: at the start, in the middle, at the end, and once a refresh has shown the
// first page again. A choice on a far page shows that page's player.
TEST_F(SearchCarousel, AFewThousandPlayersHaveTilesAndSnapshotsOnlyAroundThePageInView) {
    // 2000 players fill 250 pages of 8, but 142 pages of 14 leave 12 players over, so there the
    // last page is the 143rd and not full.
    const TilePages LONG_PAGES[] = {{true, 2000, 8, 250}, {false, 2000, 14, 143}};
    for (const TilePages& search : LONG_PAGES) {
        SCOPED_TRACE(search.spy ? "SpyView" : "WhoWhereView");
        // Three pages, 24 or 42 players, give the layout that the long list is compared with.
        openWith({.spy = search.spy, .players = 3 * search.perPage});
        const QRectF fewPages = tile(0)->stageBounds();
        const QByteArray reply = replyOf(crowd(search.players));
        // Requests up to here belong to the short list and are skipped when the snapshots are
        // counted.
        const qsizetype seen = sandbox.requests().size();
        const auto carousel = openWith(search);
        ASSERT_EQ(list()->length(), search.players);
        // The screen is laid out as for a few pages, however far past the page the row of dots reaches.
        EXPECT_EQ(tile(0)->stageBounds(), fewPages);
        // The refresh that comes during the swipes waits until they are done.
        const qsizetype replied = replies();
        sandbox.script(SEARCH, {.body = reply, .hold = true});
        const QPointF first = centerOf(tile(0)), from = lastColumn(search);

        const auto around = [&](int page) {
            // The first and last index on the page and its neighbours, cut off at the ends of the
            // list. With 8 on a page, page 0 gives 0 to 15, page 125 gives 992 to 1015 and page
            // 249 gives 1984 to 1999.
            return std::pair(std::max(0, (page - 1) * search.perPage),
                             std::min(search.players, (page + 2) * search.perPage) - 1);
        };
        const auto held = [this] {
            // The range runs from the first to the last index that has a tile. The tiles among the
            // children are counted separately and must match its length, so a gap or a forgotten
            // tile shows. With no tile at all the range still has length 1 and the check fails.
            std::pair<int, int> range{-1, -1};
            for (int index = 0; index < list()->length(); ++index) {
                if (tile(index))
                    range = {range.first < 0 ? index : range.first, index};
            }
            const auto tiles = std::ranges::count_if(list()->children(), [](const Ptr<Node>& child) {
                return as<SpyItemRender>(child) != nullptr;
            });
            EXPECT_EQ(tiles, range.second - range.first + 1) << "stray tiles";
            return range;
        };
        // The indexes of the players whose snapshots were asked for.
        const auto snapshots = [&] {
            QSet<int> players;
            // The path is turned back into an index: for 009/001.jpg the folders and the file name
            // are joined to 009001, which is user 9001 and so index 0.
            for (const support::SeenRequest& request : sandbox.requests().mid(seen)) {
                if (request.path.startsWith("/tirrasol/video/snapshot/"))
                    players.insert(request.path.section('/', 4).remove('/').remove(".jpg").toInt() - 9001);
            }
            return players;
        };
        const auto activeDot = [&] {
            const auto dots = as<Container>(find("tabContainer", carousel))->children();
            // The active dot is the one on frame 2. If there were none, the result would be the
            // number of dots, which is no page.
            const auto active = std::ranges::find_if(
                dots, [](const Ptr<Node>& dot) { return as<Clip>(dot)->currentFrame() == 2; });
            return int(active - dots.begin());
        };

        EXPECT_EQ(carousel->pagesCount(), uint32_t(search.pages));
        EXPECT_EQ(as<Container>(find("tabContainer", carousel))->childCount(), search.pages);
        // The pages visited are 0, 125 and 249 of the 250, or 0, 71 and 142 of the 143.
        for (const int page : {0, search.pages / 2, search.pages - 1}) {
            while (int(carousel->page()) < page) {
                stage->pressPointer(from);
                stage->movePointer(from - QPointF(120, 0));
                stage->releasePointer(from - QPointF(120, 0));
                Clock::advance(600ms);
            }
            const int nearest = around(page).first, furthest = around(page).second;
            EXPECT_EQ(held(), around(page)) << page;
            // The tiles are there at once, but their requests reach the server later and in no
            // fixed order, so the set is polled until it holds the whole range.
            ASSERT_TRUE(support::eventually([&] {
                const QSet<int> asked = snapshots();
                for (int index = nearest; index <= furthest; ++index) {
                    if (!asked.contains(index))
                        return false;
                }
                return true;
            })) << page;
            // Only the upper end is checked, because the pages passed on the way have left lower
            // indexes in the set.
            EXPECT_LE(std::ranges::max(snapshots()), furthest) << page;
            EXPECT_EQ(activeDot(), page);
            EXPECT_TRUE(stage->nodeAt(first)->isInside(*tile(page * search.perPage))) << page;

            // The fourth tile of the page is tapped. On page 0 that is index 3, which stands for
            // url 44, "Player 4" and room 104, so a tile that was given another player's data is
            // noticed.
            const int chosen = page * search.perPage + 3;
            tap(tile(chosen));
            if (search.spy) {
                EXPECT_EQ(as<SpyView>(screen)->vcIn()->url(), QString::number(41 + chosen)) << page;
            } else {
                const Ptr<WhoWhereCard> card = as<WhoWhereView>(screen)->card();
                EXPECT_EQ(card->lblNickName->text(), "Player " + QString::number(chosen + 1)) << page;
                // The card has to cover the tile it was opened from.
                EXPECT_TRUE(card->part<Node>("whiteBg")->stageBounds().contains(tile(chosen)->stageBounds()))
                    << page;
            }
            EXPECT_EQ(as<PlayerSearchView>(screen)->chosenRoom(), uint(101 + chosen)) << page;
        }

        // The refresh that fell due during the swipes gets its answer only now. It must bring back
        // the first page with its dot and drop the tiles of the far pages.
        sandbox.release(SEARCH);
        awaitReplies(replied + 1);
        EXPECT_EQ(carousel->page(), 0u);
        EXPECT_EQ(held(), around(0));
        EXPECT_EQ(activeDot(), 0);
    }
}

TEST_F(SearchScreen, LeavingEndsTheCycleAndDropsAReplyStillToCome) {
    const auto view = open<WhoWhereView>();
    view->destroy();
    // The first screen had its reply and an armed refresh. After destroy its list is empty, and
    // this wait gives the refresh a chance to show up if it was not cancelled.
    Clock::advance(PlayerSearchView::REFRESH_DELAY);
    EXPECT_EQ(list()->length(), 0);

    // The hold is set before the second screen opens, so that its very first search is caught.
    sandbox.script(SEARCH, {.hold = true});
    const auto late = show<SpyView>();
    ASSERT_TRUE(support::eventually([this] { return searches().size() == 2; }));
    // The request has reached the server by now, so the screen goes away with a reply still to
    // come.
    late->destroy();
    sandbox.release(SEARCH);
    // A reply that the same server sends afterwards comes after the dropped one.
    bool answered = false;
    const auto probe = Http::fetch(HttpRequest::get(sandbox.url("/files/players.json")),
                                   {owner, [&answered] { answered = true; }});
    ASSERT_TRUE(support::eventually([&answered] { return answered; }));
    EXPECT_EQ(find("container", late), nullptr);
    Clock::advance(PlayerSearchView::REFRESH_DELAY);
    // Only the first screen's reply is counted. The searches stay at two, one from each screen, so
    // neither of them has sent a refresh after it was left.
    EXPECT_EQ(replies(), 1);
    EXPECT_EQ(searches().size(), 2);
}

TEST_F(SearchScreen, PanelButtonsAndTheVipOffersLeadWhereTheyShouldAndBackReturnsWhereTheUserCameFrom) {
    // The two search screens are destinations in this test as well, so going to one of them is
    // recorded as for the other screens.
    Navigation::add(views::SPY, arrive<views::SPY>);
    Navigation::add(views::WHO_WHERE, arrive<views::WHO_WHERE>);
    enum class Came { FromList, FromTypes, FromGame, FromPrivate };
    const struct {
        bool spy;
        const char* control;
        Came came;
        // Null means that the tap must leave the user where they are, as with a screen's own
        // button in the panel.
        const char* arrives;
        const char* direction;
    } cases[] = {
        {true, "charge_btn", Came::FromList, views::SHOP, BaseView::MOVE_R},
        {true, "profile_btn", Came::FromList, views::PROFILE, BaseView::MOVE_R},
        {true, "vip_btn", Came::FromList, views::VIP, BaseView::MOVE_R},
        {true, "whowhere_btn", Came::FromList, views::WHO_WHERE, BaseView::MOVE_L},
        {true, "spy_btn", Came::FromList, nullptr, nullptr},
        {true, "maskLock", Came::FromList, views::VIP, BaseView::MOVE_L},
        {true, "buttonActivateVip", Came::FromList, views::VIP, BaseView::MOVE_L},
        {true, "back_btn", Came::FromList, views::ROOM_LIST, BaseView::MOVE_R},
        {true, "back_btn", Came::FromTypes, views::ROOM_TYPE, BaseView::MOVE_R},
        {true, "back_btn", Came::FromGame, views::GAME, BaseView::MOVE_R},
        {true, "back_btn", Came::FromPrivate, views::PRIVATE, BaseView::MOVE_R},
        {false, "charge_btn", Came::FromList, views::SHOP, BaseView::MOVE_R},
        {false, "profile_btn", Came::FromList, views::PROFILE, BaseView::MOVE_R},
        {false, "vip_btn", Came::FromList, views::VIP, BaseView::MOVE_R},
        {false, "spy_btn", Came::FromList, views::SPY, BaseView::MOVE_R},
        {false, "whowhere_btn", Came::FromList, nullptr, nullptr},
        {false, "buttonActivateVip", Came::FromList, views::VIP, BaseView::MOVE_L},
        {false, "back_btn", Came::FromTypes, views::ROOM_TYPE, BaseView::MOVE_R},
        {false, "back_btn", Came::FromGame, views::GAME, BaseView::MOVE_R},
    };
    for (const auto& [spy, control, came, arrives, direction] : cases) {
        const std::string trace = std::string(spy ? "SpyView " : "WhoWhereView ") + control;
        // This flag is also true for the two game cases, so the way back to a running game has to
        // win over the way back to the room types.
        AppConfig::inTypeRoom = came != Came::FromList;
        AppConfig::isInGame = came == Came::FromGame;
        AppConfig::isInPrivateGame = came == Came::FromPrivate;
        // Rooms cached by an earlier case would otherwise be found again. The room that a case
        // needs is then created before the search screen opens, so that the back button has
        // something to return to.
        ViewManager::clearCache(views::GAME);
        ViewManager::clearCache(views::PRIVATE);
        Ptr<RunningRoom<views::GAME>> game;
        Ptr<RunningRoom<views::PRIVATE>> privateRoom;
        if (came == Came::FromGame)
            game = ViewManager::getCache<RunningRoom<views::GAME>>(viewContainer);
        if (came == Came::FromPrivate)
            privateRoom = ViewManager::getCache<RunningRoom<views::PRIVATE>>(viewContainer);

        const Ptr<BaseView> view = spy ? Ptr<BaseView>(open<SpyView>()) : open<WhoWhereView>();
        // Cleared after opening, so that only an arrival caused by the tap is seen.
        Arrived::name.clear();
        tapPanel(control);
        // The screen that arrives is the last child of the container; without a move it is still
        // the search screen.
        const auto last = as<BaseView>(viewContainer->children().back());
        if (!arrives) {
            EXPECT_EQ(last, view) << trace;
            continue;
        }
        // A room that comes from the cache is recognised by its pointer, since it is the same
        // object as before. The other screens are known by the name they leave in Arrived.
        const QString reached = game && last == game                 ? views::GAME
                                : privateRoom && last == privateRoom ? views::PRIVATE
                                                                     : Arrived::name;
        EXPECT_EQ(reached, arrives) << trace;
        EXPECT_EQ(last->direction(), direction) << trace;
        // For a cached room the test looks at its silenced flag; for a newly made screen it looks
        // at the class name of the screen it was reached from.
        if (game || privateRoom)
            EXPECT_TRUE(game ? game->silenced : privateRoom->silenced) << trace;
        else
            EXPECT_EQ(Arrived::from, view->className()) << trace;
    }
}

}  // namespace
}  // namespace screens
