/*
 * Drives a scroll pane and its finger-dragged picker on a test stage and checks list offset,
 * tracker place, scroll events and selected rows. The helpers build a new pane and list, store
 * them in the shared members and record their events; a test then presses, moves and releases the
 * pointer, with a frame after each step. Flings and glides need the clock advanced, and an idle
 * clock shows that nothing runs on. Rows are 30 high, so 30 of them in a pane of 300 leave a range
 * of 600.
 */
#include "platform/symbols/library.h"
#include "support/stage_test.h"
#include "ui/list/ui_m_list.h"
#include "ui/scroll/ui_picker.h"

namespace ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Scrolling : public support::StageTest {
protected:
    void SetUp() override {
        Library::add({{"test_row.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
            <g id="frame1"><rect width="10" height="10" fill="#f00"/></g>
            <g id="frame2"><rect width="10" height="10" fill="#0f0"/></g></svg>)"}});
        // The event is heard on the stage and the list member is read at that moment, so this also
        // serves lists put in later.
        stage->on(ListEvent::LIST_ITEM_SELECTED, owner,
                  [this] { selected.push_back(list->selectedIndex()); });
    }

    /// Puts rows of 200 x 30 into a pane at the stage's corner.
    void show(Ptr<UIScrollPane> shown, int rows) {
        pane = std::move(shown);
        list = make<UIMList>("test_row", 30, 200, 0);
        list->setItems(QList<Value>(rows, ListItemRenderer::createItemDate("")));
        pane->setContainer(list);
        stage->addChild(pane);
        for (const char* type : {UIScrollPane::END_TOP, UIScrollPane::END_BOTTOM, UIScrollPane::MOVE_SCROLL})
            pane->on(type, owner, [this](Event& event) { events.push_back(event.type()); });
    }
    void showPane(int rows) { show(make<UIScrollPane>(200, 300), rows); }
    void showPicker(int rows = 30) { show(make<UIPicker>(200, 300, true), rows); }

    Ptr<ScrollBar> bar() const { return pane->part<ScrollBar>("scrollBar"); }
    double position() const { return list->scrollRect()->y(); }
    bool looksPressed(int y) { return colorAt(10, y) == 0x00FF00; }

    /// Presses, and moves up by each step in one frame. Gives the point that it has reached.
    QPointF drag(QPointF point, std::initializer_list<double> steps) {
        stage->pressPointer(point);
        for (const double step : steps) {
            point.ry() -= step;
            stage->movePointer(point);
            frames();
        }
        return point;
    }
    void swipe(QPointF point, std::initializer_list<double> steps) {
        stage->releasePointer(drag(point, steps));
    }

    Ptr<UIScrollPane> pane;
    Ptr<UIMList> list;
    std::vector<std::string> events;
    std::vector<int> selected;
};

TEST_F(Scrolling, ThePaneFollowsItsTrackerWithinTheDragRange) {
    showPane(30);
    // A third of the 900 of content shows, so the tracker takes 100 of 300 and can travel 200.
    // Dragging it 50 gives 50 / 200 = 0.25, and 0.25 * 600 = 150.
    EXPECT_EQ(bar()->tracker()->stageBounds(), QRectF(219, 0, 8, 100));

    drag({222, 20}, {-50, 0});
    EXPECT_EQ(bar()->currentRatio(), 0.25);
    EXPECT_EQ(position(), 150);

    stage->movePointer({500, 440});
    frames();
    stage->releasePointer({500, 440});
    stage->movePointer({222, 0});
    EXPECT_EQ(bar()->tracker()->position(), QPointF(-3, 200));
    EXPECT_EQ(position(), 600);
    EXPECT_THAT(events, ElementsAre("moveScroll", "endBottom"));
    EXPECT_TRUE(Clock::isIdle());
}

TEST_F(Scrolling, ABarTakesTheSharedStyleAndServesOnce) {
    ScrollBar::scrollBarColor = 0xFFF994;
    const auto lone = make<ScrollBar>(300);
    lone->setX(10);
    // 300 * 0.01 would be 3, yet the tracker comes out 20 high. That leaves 280 to travel, so the
    // 70 dragged below give 0.25.
    lone->updateTracker(0.01);
    // The tracker is drawn once the bar is on the stage, in the style of that moment.
    ScrollBar::scrollBarColor = 0x00FF00;
    ScrollBar::trackerWith = 6;
    stage->addChild(lone);
    EXPECT_EQ(lone->tracker()->stageBounds(), QRectF(8, 0, 6, 20));
    EXPECT_EQ(colorAt(13, 10), 0x00FF00u);

    drag({11, 10}, {-70});
    EXPECT_EQ(lone->currentRatio(), 0.25);

    lone->removeFromParent();
    lone->dispose();
    stage->addChild(lone);
    EXPECT_TRUE(lone->bounds().isEmpty());
    EXPECT_TRUE(Clock::isIdle());
}

TEST_F(Scrolling, ATrackerWithNoRoomToMoveLeavesTheListAtItsTop) {
    // A pane of 15 is lower than the 20 that a tracker keeps at a tiny ratio, so there is no
    // travel to divide by.
    show(make<UIScrollPane>(200, 15), 30);
    swipe({222, 10}, {-50});
    EXPECT_EQ(bar()->currentRatio(), 0);
    EXPECT_EQ(position(), 0);
}

TEST_F(Scrolling, ScrollToClampsAndAnnouncesBeforeItMoves) {
    showPane(20);
    double seen = -1;
    pane->on(UIScrollPane::MOVE_SCROLL, owner, [&] { seen = position(); });
    pane->scrollTo(120, true);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(position(), 120);

    pane->scrollTo(1000);
    EXPECT_EQ(position(), 300);
    pane->scrollTo(-5);
    EXPECT_EQ(position(), 0);
    // Only the first call passed true and took the tracker along: 120 / 300 * 150 = 60. The two
    // clamped calls moved the list alone.
    EXPECT_EQ(bar()->tracker()->y(), 60);
    EXPECT_THAT(events, ElementsAre("moveScroll", "endBottom", "endTop"));
}

TEST_F(Scrolling, AStepGlidesOneRowAndStopsAtAnEnd) {
    showPane(20);
    pane->scrollDown();
    Clock::advance(200ms);
    EXPECT_EQ(position(), 30);
    EXPECT_EQ(bar()->tracker()->y(), 15);

    // Ten rows fill the 300 exactly and leave no range, but each step still reports the end it
    // meets.
    showPane(10);
    events.clear();
    EXPECT_FALSE(bar()->visible());
    pane->scrollDown();
    Clock::advance(200ms);
    pane->scrollUp();
    Clock::advance(200ms);
    EXPECT_EQ(position(), 0);
    EXPECT_THAT(events, ElementsAre("endBottom", "endTop"));
}

TEST_F(Scrolling, AnEmptyListHasNoBarAndCanBeFilledAndSetAgain) {
    showPicker();
    list = make<UIMList>("test_row", 30, 200, 1);
    pane->setContainer(list);
    EXPECT_FALSE(bar()->visible());

    list->setItems(QList<Value>(30, ListItemRenderer::createItemDate("")));
    // Setting the same list again must take in its new rows without adding a third child.
    pane->setContainer(list);
    EXPECT_EQ(pane->childCount(), 2);
    swipe({50, 200}, {10});
    EXPECT_EQ(*list->scrollRect(), QRectF(0, 10, 200, 300));
}

TEST_F(Scrolling, ASlowFingerKeepsItsRowAndAQuickOneLosesIt) {
    showPicker();
    // Row 3 covers 90 to 120. Three steps of 4 keep it pressed although they add up to 12; it then
    // stands at 78 to 108, where both 93 and the release point hit it.
    QPointF end = drag({50, 105}, {4, 4, 4});
    EXPECT_EQ(position(), 12);
    EXPECT_TRUE(looksPressed(93));
    stage->releasePointer(end);
    EXPECT_THAT(selected, ElementsAre(3));

    // A single step of 5 lets the row go, so the limit counts per frame. The offset is now 17, and
    // 195 + 17 = 212 is still in row 7, the one pressed.
    end = drag({50, 200}, {5});
    EXPECT_FALSE(looksPressed(195));
    stage->releasePointer(end);
    EXPECT_THAT(selected, ElementsAre(3));

    // Nor does the row that the drag let go answer a later release over it.
    stage->pressPointer({500, 200});
    stage->releasePointer(end);
    tap({50, 5});
    EXPECT_THAT(selected, ElementsAre(3, 0));
}

TEST_F(Scrolling, TheLastFrameDecidesOnAFling) {
    showPicker();
    const struct {
        // A last step of 24 stays where the finger left it, 200 + 30 + 24 = 254, while 25 reaches
        // 255 and glides 100 further. The cases from 500 and 50 run into the ends and stop there.
        double start, lastStep, end;
    } cases[] = {{200, 24, 254}, {200, 25, 355}, {200, -25, 105}, {500, 40, 600}, {50, -40, 0}};
    for (const auto& [start, lastStep, end] : cases) {
        pane->scrollTo(start);
        swipe({50, 200}, {30, lastStep});
        events.clear();
        Clock::advance(1100ms);
        EXPECT_EQ(position(), end) << lastStep;
        EXPECT_THAT(events, IsEmpty());

        tap({500, 200});
        EXPECT_TRUE(Clock::isIdle()) << "a release elsewhere flings nothing";
    }
    EXPECT_THAT(selected, IsEmpty());
}

TEST_F(Scrolling, ATapStopsAFlingAndSelects) {
    showPicker();
    swipe({50, 200}, {50});
    frames(5);
    const double reached = position();
    EXPECT_GT(reached, 50);
    EXPECT_DOUBLE_EQ(bar()->tracker()->y(), reached / 3);

    tap({50, 100});
    Clock::advance(1s);
    EXPECT_EQ(position(), reached);
    EXPECT_THAT(selected, ElementsAre(static_cast<int>(reached + 100) / 30));
}

TEST_F(Scrolling, APickerWithoutABarLeavesPressesToItsList) {
    show(make<UIPicker>(200, 300), 30);
    // The finger goes from 59 to 31 and so never leaves row 1, which covers 30 to 60.
    swipe({50, 59}, {28});
    Clock::advance(1s);
    EXPECT_EQ(position(), 0);
    EXPECT_THAT(selected, ElementsAre(1));
}

TEST_F(Scrolling, APickerMayBeRemovedOrDestroyedInTheMiddleOfADrag) {
    showPicker();
    drag({50, 200}, {40});
    pane->removeFromParent();
    EXPECT_TRUE(Clock::isIdle());
    stage->addChild(pane);
    swipe({50, 200}, {10});
    EXPECT_EQ(position(), 50);
    EXPECT_THAT(selected, IsEmpty());

    pane->on(UIScrollPane::MOVE_SCROLL, owner, [this] { pane->destroy(); });
    // The first step destroys the pane inside its own event; the second step and the release must
    // then cope with what is left.
    swipe({50, 200}, {40, 40});
    EXPECT_TRUE(pane->bounds().isEmpty());
    EXPECT_EQ(list->length(), 0);
    EXPECT_TRUE(Clock::isIdle());
}

}  // namespace
}  // namespace ui
