/*
 * Tests paging through a tile list by swipes and by calls. The carousel moves the list's scroll
 * rectangle, so the tests read the page from its x, from page() and from the frames of the dots.
 * Pointer steps go through the stage, and the clock is then advanced until the slide has ended;
 * tests that need a slide still under way run a few frames instead. A list filled after it was
 * handed over has to be followed by updateCarousel(), which measures it again.
 */
#include <cmath>

#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"
#include "support/stage_test.h"
#include "ui/list/ui_horizontal_tile_list.h"
#include "ui/scroll/ui_mobile_carousel.h"

namespace ui {
namespace {

/// Tiles of 60 with a gap of 6, five to a page: a page is 324 wide, and the pages rest 330 apart.
class Carousel : public support::StageTest {
protected:
    void SetUp() override {
        Library::add({{"test_dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
                           <g id="frame1"><rect width="10" height="10" fill="#f00"/></g>
                           <g id="frame2"><rect width="10" height="10" fill="#0f0"/></g></svg>)"}});
        // Listens on the stage, so it goes on counting when show() replaces the list and the
        // carousel.
        stage->on(ListEvent::LIST_ITEM_SELECTED, owner, [this] { ++taps; });
    }

    // The items are default values; only their number matters.
    void fill(int tiles) { list->setItems(QList<Value>(tiles)); }
    void show(int tiles, double scale = 1, uint32_t padding = 0) {
        stage->removeChildren();
        list = make<UIHorizontalTileList>(1, 6);
        fill(tiles);
        carousel = stage->add<UIMobileCarousel>("carousel", "test_dot", 5, padding, 3, 10, scale);
        carousel->setScale(scale);
        carousel->setContainer(list);
    }

    void swipe(double leftward) {
        stage->pressPointer({160, 20});
        stage->movePointer({160 - leftward, 20});
        stage->releasePointer({160 - leftward, 20});
        // Lets the slide or the spring back finish, so that position() is at rest when it is read.
        Clock::advance(600ms);
    }
    double position() const { return list->scrollRect()->x(); }
    /// The frame of each dot.
    QString dots() const {
        QString shown;
        for (const auto& dot : carousel->part("tabContainer")->children())
            shown += QString::number(as<Clip>(dot)->currentFrame());
        return shown;
    }

    Ptr<UIHorizontalTileList> list;
    Ptr<UIMobileCarousel> carousel;
    int taps = 0;
};

TEST_F(Carousel, TilesOutOfSightDrawNothingUntilTheyAreSeen) {
    show(20);
    stage->snapshot();
    EXPECT_EQ(list->getItem(4)->drawnBounds(), QRectF(0, 0, 60, 60));
    EXPECT_TRUE(list->getItem(9)->drawnBounds().isEmpty());
    // A tile that draws nothing keeps its width, so the layout does not depend on what is in
    // sight.
    EXPECT_EQ(list->getItem(9)->width(), 60);

    swipe(61);
    stage->snapshot();
    EXPECT_EQ(list->getItem(5)->drawnBounds(), QRectF(0, 0, 60, 60));
    EXPECT_EQ(colorAt(30, 30), 0xCCCCCCu);
}

/// Counts the tiles made, and those whose loads were stopped.
struct CountedTile : TileItemRenderer {
    CountedTile() { ++made; }
    void stopLoad() override { ++stopped; }
    // The counters run for the whole process and are not reset, so a second test that makes such
    // tiles cannot count on starting from 0.
    static inline int made = 0, stopped = 0;
};

// However long the list, only the page in view and the pages on either side of it have tiles, so that a
// swipe or a slide shows no gap; the others are made when they come near, and let go when they leave.
TEST_F(Carousel, ALongListHasTilesOnlyOnThePageInViewAndOnEitherSideOfIt) {
    list = make<UIHorizontalTileList>(1, 6);
    // Set before the list is filled, so that every tile is a counted one.
    list->setItemRenderer(rendererClass<CountedTile>);
    carousel = stage->add<UIMobileCarousel>("carousel", "test_dot", 5, 0, 3, 10, 1);
    carousel->setContainer(list);
    fill(1000);
    carousel->updateCarousel();
    EXPECT_EQ(list->width(), 1000 * 66 - 6);
    EXPECT_EQ(carousel->pagesCount(), 200u);

    // Returns the first and last index that have a tile. Comparing the span with the child count
    // finds both holes and leftovers. With no tiles at all the span is -1 - -1 + 1 = 1 against 0
    // children, which fails too.
    const auto held = [this] {
        std::pair<int, int> range{-1, -1};
        for (int index = 0; index < list->length(); ++index) {
            if (list->getItem(index))
                range = {range.first < 0 ? index : range.first, index};
        }
        EXPECT_EQ(list->childCount(), range.second - range.first + 1) << "stray tiles";
        return range;
    };
    // Turns forward only, so the cases below must be listed by rising page.
    const auto turnTo = [this](uint32_t page) {
        while (carousel->page() < page)
            swipe(100);
    };
    const struct {
        uint32_t page;
        std::pair<int, int> tiles;
    } cases[] = {{0, {0, 9}}, {1, {0, 14}}, {100, {495, 509}}, {199, {990, 999}}};
    for (const auto& [page, tiles] : cases) {
        turnTo(page);
        EXPECT_EQ(carousel->page(), page);
        EXPECT_EQ(held(), tiles) << page;
        // Each tile made is either still held or had its load stopped, exactly once.
        EXPECT_EQ(CountedTile::stopped, CountedTile::made - (tiles.second - tiles.first + 1)) << page;
        EXPECT_TRUE(stage->nodeAt({30, 30})->isInside(*list->getItem(5 * int(page)))) << page;
        EXPECT_EQ(dots()[page], '2') << page;
    }

    // Wherever a finger holds the list, each whole tile in sight is there.
    stage->pressPointer({20, 20});
    for (const double rightward : {100, 250, 300}) {
        stage->movePointer({20 + rightward, 20});
        const double shown = position();
        // Visits only the tiles that are wholly in the window. If shown were 65570, the first
        // would be column 994, starting at 65604, and the last 997, ending at 65862, before the
        // window's edge at 65894.
        for (int column = int(std::ceil(shown / 66)); column * 66 + 60 <= shown + 324; ++column) {
            const auto tile = list->getItem(column);
            ASSERT_TRUE(tile) << rightward << ": column " << column;
            EXPECT_TRUE(stage->nodeAt({column * 66 + 30 - shown, 30})->isInside(*tile)) << column;
        }
    }
    stage->releasePointer({320, 20});
    Clock::advance(600ms);
    // A drag of 300 is nearly a whole page, yet it turns back just one.
    EXPECT_EQ(carousel->page(), 198u);
    EXPECT_EQ(held(), std::pair(985, 999));
}

TEST_F(Carousel, APartialPageCountsFromAQuarter) {
    // One tile, 60 wide, is less than a quarter of a page and gets no dot; two with their gap are
    // 126 and get one. In the same way 11 tiles make two pages and 12 make three.
    const std::pair<int, const char*> cases[] = {{0, ""},  {1, ""},    {2, "2"},
                                                 {5, "2"}, {11, "21"}, {12, "211"}};
    for (const auto& [tiles, expected] : cases) {
        show(tiles);
        EXPECT_EQ(dots(), expected) << tiles;
    }
}

// Pages stand a page and a gap apart, so a long list gains no page that holds nothing, or a mere sliver.
TEST_F(Carousel, ALongListHasAPageForEveryFiveTilesAndTheLastOneShowsTiles) {
    // 75 tiles are 4944 wide. Divided by 330 that is just under 15 pages; divided by the page
    // width of 324 it would be 15.26, and the quarter rule would add an empty page.
    const std::pair<int, int> cases[] = {{20, 4}, {21, 4}, {22, 5}, {75, 15}, {76, 15}, {180, 36}};
    for (const auto& [tiles, pages] : cases) {
        show(tiles);
        EXPECT_EQ(dots(), "2" + QString(pages - 1, '1')) << tiles;
        // Swipes more often than there are pages to turn, so the last page also has to hold
        // against further swipes.
        for (int swipes = 0; swipes <= pages; ++swipes)
            swipe(100);
        EXPECT_EQ(carousel->page(), uint32_t(pages - 1)) << tiles;
        EXPECT_EQ(position(), (pages - 1) * 330) << tiles;
        EXPECT_TRUE(stage->nodeAt({30, 30})->isInside(*list))
            << tiles << ": the last page begins with no tile";
    }
}

TEST_F(Carousel, PaddingWidensTheWindowAndTheDotsAreCentredBelow) {
    show(10, 1, 5);
    EXPECT_EQ(carousel->width(), 334);
    EXPECT_EQ(*list->scrollRect(), QRectF(-5, -5, 329, 72));
    EXPECT_EQ(carousel->part("tabContainer")->stageBounds(), QRectF(150, 72, 23, 10));
    // The first tile covers 5 to 65 and the next begins at 71, so 68 lies in the gap. The carousel
    // itself must answer there, or a swipe could not begin between tiles.
    EXPECT_EQ(stage->nodeAt({68, 20}), carousel);
    swipe(100);
    // The window starts at -5, and one page further is -5 + 330.
    EXPECT_EQ(position(), 325);
}

TEST_F(Carousel, TheLengthOfASwipeDecidesBetweenATapASpringBackAndATurn) {
    // Up to 30 is a tap and above 60 a turn. At scale 1.5 the limit grows: 91 / 1.5 is 60.7 and
    // springs back, 92 / 1.5 is 61.3 and turns. At 0.8 it does not shrink, since 60 on the stage
    // still springs back. The -90 has no page to go to.
    const struct {
        double scale, leftward;
        int page, taps;
    } cases[] = {{1, 0, 0, 1},   {1, 30, 0, 1},   {1, 31, 0, 0},   {1, 60, 0, 0},   {1, 61, 1, 0},
                 {1, -90, 0, 0}, {1.5, 91, 0, 0}, {1.5, 92, 1, 0}, {0.8, 60, 0, 0}, {0.8, 61, 1, 0}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.leftward << " at scale " << expected.scale);
        show(10, expected.scale);
        taps = 0;
        swipe(expected.leftward);
        EXPECT_EQ(position(), expected.page * 330);
        EXPECT_EQ(dots(), expected.page ? "12" : "21");
        EXPECT_EQ(taps, expected.taps);
    }
}

TEST_F(Carousel, TheListFollowsTheFingerEvenDuringASlide) {
    show(10);
    int moves = 0;
    stage->on(UIMobileCarousel::MOVED, owner, [&] { ++moves; });
    carousel->moveNext();
    frames(2);

    stage->pressPointer({160, 20});
    stage->movePointer({159, 20});
    frames(2);
    EXPECT_EQ(position(), 325);
    stage->movePointer({60, 20});
    stage->releasePointer({700, 400});
    // The finger has been lifted, outside the carousel, so this move must not drag the list.
    stage->movePointer({10, 20});
    Clock::advance(600ms);
    EXPECT_EQ(position(), 330) << "the last page springs back";
    // Only moveNext() was reported; springing back to the same page is no move.
    EXPECT_EQ(moves, 1);

    swipe(-61);
    EXPECT_EQ(position(), 0);
    EXPECT_EQ(moves, 2);
}

TEST_F(Carousel, AnUpdateShowsTheFirstPageAtOnceAndMeasuresAListThatWasEmpty) {
    show(0);
    fill(15);
    carousel->updateCarousel();
    EXPECT_EQ(*list->scrollRect(), QRectF(0, 0, 324, 62));

    swipe(100);
    carousel->moveNext();
    frames(2);
    fill(10);
    carousel->updateCarousel();
    // If the update had left the slide running, these frames would carry the list away from 0.
    frames(2);
    EXPECT_EQ(position(), 0);
    EXPECT_EQ(carousel->page(), 0u);
    EXPECT_EQ(dots(), "21");
}

TEST_F(Carousel, AListenerMayDestroyItInTheMiddleOfASwipe) {
    show(10);
    // The listener runs while the carousel is still handling the swipe, so the rest of that
    // handling meets a destroyed object. The list must also get its scroll rectangle taken off.
    stage->on(UIMobileCarousel::MOVED, owner, [this] { carousel->destroy(); });
    swipe(100);
    EXPECT_TRUE(carousel->bounds().isEmpty());
    EXPECT_FALSE(list->scrollRect());
    EXPECT_FALSE(stage->hasListener(PointerEvent::UP));
}

TEST_F(Carousel, ThePlainOneCountsWholePagesAndFadesItsDots) {
    list = make<UIHorizontalTileList>(1, 6);
    fill(14);
    const auto plain = make<UICarousel>("test_dot", 5);
    plain->setContainer(list);
    plain->moveNext();
    // 14 tiles hold two whole pages, so the second call finds no further page. The mobile carousel
    // would give the last four tiles a page of their own.
    plain->moveNext();
    const auto holder = plain->part("tabContainer");
    ASSERT_EQ(holder->childCount(), 2);
    EXPECT_EQ(holder->position(), QPointF(147, 72));
    EXPECT_EQ(holder->children()[0]->alpha(), 0.5);
    EXPECT_EQ(holder->children()[1]->alpha(), 1);
    Clock::advance(600ms);
    EXPECT_EQ(position(), 330);

    EXPECT_THAT([] { make<UICarousel>("no_dot"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("no_dot")));
}

}  // namespace
}  // namespace ui
