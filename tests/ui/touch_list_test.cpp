/*
 * Drags, flings and taps a touch list of 296 x 222 and checks its offset, its tracker and the
 * events that reach the list. The fixture has to create the list before it can fetch the row
 * container and the bar from it, and one log takes both the labels of selected rows and the scroll
 * events, so their order can be checked. Rows are 44 high with 1 between them, so row n starts at
 * 45 * n.
 */
#include <optional>

#include "support/stage_test.h"
#include "ui/list/ui_list.h"

namespace ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TouchList : public support::StageTest {
protected:
    TouchList() {
        list->create();
        stage->addChild(list);
        rows = list->part<VContainer>("container");
        bar = list->part<ScrollBar>("bar");
        list->on(ListItemEvent::ITEM_SELECTED, owner, [this](Event& event) {
            heard.push_back(dynamic_cast<ListItemEvent&>(event).selectedItem->label().toStdString());
        });
        for (const auto* type : {UIList::END_TOP, UIList::END_BOTTOM, UIList::MOVE_SCROLL})
            list->on(type, owner, [this](Event& event) { heard.push_back(event.type()); });
    }

    void fill(int count) {
        for (int i = 0; i < count; ++i)
            list->addItem(Value::record({{"label", QString("row %1").arg(i)}}));
    }
    /// Presses at the first height, spends a frame at each further one, and lets go.
    void swipe(std::initializer_list<double> heights) {
        stage->pressPointer({200, *heights.begin()});
        // The first height is visited again as a move of 0, so the press has a frame of its own
        // before the finger travels.
        for (const double y : heights) {
            stage->movePointer({200, y});
            frames();
        }
        stage->releasePointer(stage->pointer());
    }

    Ptr<UIList> list = make<UIList>(296, 222);
    Ptr<VContainer> rows;
    Ptr<ScrollBar> bar;
    std::vector<std::string> heard;
};

TEST_F(TouchList, TheStepScrollReachesThreePixelsFurtherThanTheFinger) {
    const struct {
        int count;
        bool bar;
        double dragged, stepped;
    } cases[] = {{10, true, 224, 227}, {5, true, 0, 2}, {2, false, 0, 0}, {0, false, 0, 0}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.count);
        list->clear();
        EXPECT_EQ(rows->offset(), 0);
        fill(expected.count);
        EXPECT_EQ(bar->visible(), expected.bar);

        heard.clear();
        swipe({80, 0});
        Clock::advance(2s);
        EXPECT_EQ(rows->offset(), expected.dragged);
        EXPECT_THAT(heard, IsEmpty());

        list->scrollDown();
        Clock::advance(1s);
        EXPECT_EQ(rows->offset(), expected.stepped);
        EXPECT_THAT(heard, ElementsAre("end_bottom"));
        EXPECT_TRUE(Clock::isIdle());
    }
}

TEST_F(TouchList, OnlyATapThatStaysOnItsRowSelects) {
    fill(10);
    // Going from 130 to 140 crosses from row 2 into row 3, which is enough to lose the tap. The
    // next swipe leaves row 3 at 130 and does not win it back by returning.
    swipe({130, 140});
    swipe({160, 130, 160, 160});
    EXPECT_THAT(heard, IsEmpty());

    // Row 3 covers 135 to 179, so 165 and 141 are both on it and the tap counts despite the 24
    // moved.
    swipe({165, 141});
    EXPECT_EQ(colorAt(200, 150), 0xFF00FFu);
    tap({200, 10});
    tap({200, 10});
    EXPECT_THAT(heard, ElementsAre("row 3", "row 0", "row 0"));
    EXPECT_EQ(colorAt(200, 150), 0u);
    EXPECT_EQ(colorAt(200, 10), 0xFF00FFu);
}

TEST_F(TouchList, AQuickReleaseFlingsAndAPressStopsItWithoutSelecting) {
    fill(30);
    swipe({200, 175});
    EXPECT_EQ(rows->offset(), 25);
    Clock::advance(1100ms);
    // The last step of 25 sends the list 100 further. At 125 the height 20 is 145 in the content,
    // which is row 3.
    EXPECT_EQ(rows->offset(), 125);
    tap({200, 20});
    EXPECT_THAT(heard, ElementsAre("row 3"));

    swipe({200, 100});
    frames(5);
    const double caught = rows->offset();
    // Taken before the tap that stops the fling; as the list then rests, the same point still hits
    // row 9 for the second tap.
    const QPointF row = centerOf(list->items()[9]);
    tap(row);
    Clock::advance(1s);
    EXPECT_EQ(rows->offset(), caught);
    tap(row);
    EXPECT_THAT(heard, ElementsAre("row 3", "row 9"));
}

TEST_F(TouchList, AnAbsoluteScrollIsClampedAndAnnouncedBeforeItHappens) {
    fill(10);
    std::vector<double> seen;
    rows->on(UIList::MOVE_SCROLL, owner, [&] { seen.push_back(rows->offset()); });
    // The container's events also reach the listeners on the list, which is how they get into the
    // log.
    rows->scroll(-10);
    rows->scroll(274);
    rows->scrollToItem(3);
    EXPECT_THAT(heard, ElementsAre("end_top", "end_bottom", "move_scroll"));
    // The listener still sees the clamped 224 while the move to 90 is being announced.
    EXPECT_THAT(seen, ElementsAre(224));
    // Items are counted from one here: the third starts at 2 * 45 = 90.
    EXPECT_EQ(rows->offset(), 90);
    EXPECT_DOUBLE_EQ(bar->tracker()->y(), 90.0 / 449 * 217);
}

TEST_F(TouchList, ALongListRestsWhileItsTrackerIsHeldStill) {
    fill(200);
    const QPointF grip = centerOf(bar->tracker());
    stage->pressPointer(grip);
    stage->movePointer(grip + QPointF(0, 50));
    frames(10);
    // 200 rows are 200 * 45 - 1 = 8999 high, so 50 of the tracker's 197 of travel stand for that
    // share of 8999 - 222. Ten frames without movement must not let the offset drift.
    EXPECT_DOUBLE_EQ(rows->offset(), (8999 - 222) * 50.0 / 197);
}

TEST_F(TouchList, AListenerMayDestroyTheListAndLeavingTheStageEndsAFling) {
    fill(30);
    list->on(ListItemEvent::ITEM_SELECTED, owner, [this] { list->destroy(); });
    tap({200, 10});
    EXPECT_EQ(list->childCount(), 0);

    // A destroyed list can be created and filled anew. Removing it during the fling then empties
    // it and stops the clock's work, and a further destroy is still allowed.
    list->create();
    fill(30);
    swipe({200, 100});
    list->removeFromParent();
    EXPECT_THAT(list->items(), IsEmpty());
    EXPECT_TRUE(Clock::isIdle());
    list->destroy();
}

TEST_F(TouchList, OnlyVisibleRowsAreLaidOut) {
    const int before = TextField::layoutCount();
    fill(500);
    EXPECT_GT(list->width(), 296);
    stage->snapshot();
    // 222 / 45 is just under 5, so five rows show and at most one more is laid out, however many
    // there are.
    EXPECT_THAT(TextField::layoutCount() - before, testing::AllOf(testing::Ge(5), testing::Le(6)));

    // A row out of sight has drawn nothing yet, but answers for its size and its label.
    const auto& items = rows->items();
    EXPECT_EQ(items[0]->drawnBounds(), QRectF(0, 0, 296, 44));
    EXPECT_TRUE(items[400]->drawnBounds().isEmpty());
    EXPECT_EQ(items[400]->childCount(), 0);
    EXPECT_EQ(items[400]->label(), "row 400");
    EXPECT_EQ(items[400]->stageBounds(), QRectF(0, 400 * 45, 296, 44));
}

TEST(BaseRow, ShowsItsSerialNumberUntilARecordHasALabel) {
    // Rows built earlier in the process have taken serials already, so they count from the first seen here.
    std::optional<int> first;
    QStringList shown;
    for (const Value& label : {Value("A"), Value(""), Value(0)}) {
        const auto row = make<ItemRenderer>(296, 44);
        if (!first)
            first = row->label().toInt();
        // The serial has to be read before this, as a usable label replaces it. An empty text and
        // a 0 both count as no label.
        row->setData(Value::record({{"label", label}}));
        shown.append(row->label());
    }
    EXPECT_GE(first, 1);
    EXPECT_THAT(shown, ElementsAre("A", QString::number(*first + 1), QString::number(*first + 2)));
}

}  // namespace
}  // namespace ui
