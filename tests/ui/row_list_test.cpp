/*
 * Tests a vertical list of rows and a horizontal list of tiles with a skin made for the purpose,
 * whose two frames differ in colour so that a pixel tells a row's state. The fixture registers
 * that skin before any row is built and gathers the titles of selected rows in chosen, listening
 * on the stage, which the lists' events reach. Other tests cover the laying out of rows only when
 * they are seen, the placing of titles, sizes taken from the skin, and what happens to old items
 * when new ones are set.
 */
#include "platform/symbols/library.h"
#include "support/stage_test.h"
#include "ui/list/ui_horizontal_tile_list.h"
#include "ui/list/ui_m_list.h"

namespace ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The fills of frame 1 and frame 2 of the test skin, as colorAt() reads them.
constexpr Rgb RELEASED = 0xFF0000;
constexpr Rgb PRESSED = 0x00FF00;

class RowList : public support::StageTest {
protected:
    RowList() {
        // The viewBox makes the skin 40 by 30, the size a row takes when it is given none.
        Library::add({{"test_row.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 30">
                          <g id="frame1"><rect width="40" height="30" fill="#f00"/></g>
                          <g id="frame2"><rect width="40" height="30" fill="#0f0"/></g></svg>)"},
                      {"test_row.json", R"({"test_row": {}})"}});
        stage->on(ListEvent::LIST_ITEM_SELECTED, owner, [this](Event& event) {
            chosen.append(dynamic_cast<ListEvent&>(event).item->data()["title"].toText());
        });
    }

    static QList<Value> records(int count) {
        QList<Value> all;
        for (int i = 0; i < count; ++i)
            all.append(ListItemRenderer::createItemDate(QString::number(i)));
        return all;
    }
    template <class Row>
    static Ptr<TextField> titleOf(const QString& title) {
        const auto row = make<Row>("test_row", 200, 77);
        row->setData(ListItemRenderer::createItemDate(title));
        // The row itself ends here; the returned pointer keeps the field, whose position is
        // relative to the 200 by 77 row.
        return row->titleField();
    }

    QStringList chosen;
};

TEST_F(RowList, APressAndAReleaseOnTheSameRowSelectIt) {
    const auto list = stage->add<UIMList>("list", "test_row", 77, 200);
    list->setItems(records(3));
    // Rows of 77 have a gap of 1, so row 2 starts at 2 * 78 = 156 and three rows end at 3 * 78 - 1
    // = 233.
    EXPECT_EQ(list->getItem(2)->y(), 156);
    EXPECT_EQ(list->originalHeight(), 233);

    stage->pressPointer({5, 100});
    EXPECT_EQ(colorAt(5, 100), PRESSED);
    // The press at y = 100 was on row 1 and this release is on row 2, so nothing is selected, but
    // the pressed row must still get its first frame back.
    stage->releasePointer({5, 200});
    EXPECT_EQ(colorAt(5, 100), RELEASED);
    EXPECT_THAT(chosen, IsEmpty());

    // A list that was taken off the stage and put back must still answer to taps.
    list->removeFromParent();
    stage->addChild(list);
    tap(list->getItem(1));
    EXPECT_THAT(chosen, ElementsAre("1"));
    EXPECT_EQ(list->selectedIndex(), 1);

    list->setItems(records(2));
    EXPECT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->selectedItem(), nullptr);
    // The list is destroyed inside its own event, which must still travel on to the stage, where
    // "0" is recorded.
    list->on(ListEvent::LIST_ITEM_SELECTED, owner, [&] { list->destroy(); });
    tap(list->getItem(0));
    EXPECT_THAT(chosen, ElementsAre("1", "0"));
}

TEST_F(RowList, APressWhoseReleaseWasStoppedDoesNotCountLater) {
    // Stops the first release before the list hears of it. With once, the later release gets
    // through, and the list must not pair it with the old press on the row.
    stage->on(PointerEvent::UP, owner, [](Event& event) { event.stopImmediately(); },
              {.capture = true, .priority = 1, .once = true});
    stage->add<UIMList>("list", "test_row")->setItems(records(1));
    tap({5, 5});
    stage->pressPointer({500, 300});
    stage->releasePointer({5, 5});
    EXPECT_THAT(chosen, IsEmpty());
}

TEST_F(RowList, RowsThatWereNeverSeenHaveNoSkinAndNoTextLayout) {
    // The counter covers all text fields, so only its growth from here on is compared.
    const int layouts = TextField::layoutCount();
    const auto list = stage->add<UIMList>("list", "test_row", 77, 200);
    list->setItemRenderer(rendererClass<CountryItemRenderer>);
    list->setItems(records(1000));
    EXPECT_EQ(QSizeF(list->width(), list->height()), QSizeF(200, 77999));
    EXPECT_EQ(TextField::layoutCount(), layouts);

    // The view covers y from 39010 to 39210. Rows 500, 501 and 502 start at 39000, 39078 and
    // 39156, so exactly three are seen.
    list->setScrollRect(QRectF(0, 500 * 78 + 10, 200, 200));
    EXPECT_EQ(colorAt(5, 5), RELEASED);
    EXPECT_EQ(TextField::layoutCount() - layouts, 3);
    // A row without a skin has no children, so this counts the rows that were built.
    EXPECT_EQ(std::ranges::count_if(list->items(), &Container::childCount), 3);
}

TEST_F(RowList, TitlesAreCentredOrIndentedAndLongOnesAreSetSmaller) {
    const auto centred = titleOf<ListItemRenderer>("Rome");
    EXPECT_NEAR(centred->x() + centred->width() / 2, 100, 1);
    EXPECT_NEAR(centred->y() + centred->height() / 2, 38.5, 1);

    const QString longTitle = "Saint Vincent and the Grenadines";
    for (const auto& [field, x] : {std::pair(titleOf<ListItemRenderer>(longTitle), 0),
                                   std::pair(titleOf<CountryItemRenderer>(longTitle), 20)}) {
        // The indent of 20 comes off the width, leaving 180, and the title is made small enough to
        // fit with a gutter on both sides.
        EXPECT_EQ(field->x(), x);
        EXPECT_EQ(field->width(), 200 - x);
        EXPECT_LE(field->textWidth() + 2 * TextField::GUTTER, field->width());
    }
}

TEST_F(RowList, TheSkinMayBePlainOrSetTheRowSizeButMustExist) {
    stage->add<ListItemRenderer>("row", Library::PLAIN, 50, 20);
    EXPECT_EQ(colorAt(49, 19), 0xAAAAAAu);

    const auto list = make<UIMList>("test_row", 0, 0);
    list->setItems(records(2));
    // Given no size, the rows take the skin's: 40 wide and 30 + 1 + 30 = 61 high.
    EXPECT_EQ(list->bounds(), QRectF(0, 0, 40, 61));

    EXPECT_THAT([] { make<ListItemRenderer>("no_such_row", 50, 20); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("no_such_row")));
}

// Notes the index of each tile told to stop loading. The list is summed over all tiles in a static
// member, because the tiles are created by the list and not by the test.
struct LoadingTile : TileItemRenderer {
    void stopLoad() override { stopped.push_back(index()); }
    static inline std::vector<int> stopped;
};

TEST_F(RowList, TilesFillColumnsAndStopLoadingWhenReplaced) {
    const auto list = stage->add<UIHorizontalTileList>("list", 2);
    list->setItemRenderer(rendererClass<LoadingTile>);
    // Each column adds 62, a tile of 60 and a gap of 2, and the last gap is taken off. With no
    // columns that leaves 0 - 2.
    EXPECT_EQ(list->width(), -2);

    list->setItems(records(5));
    std::vector<QPointF> places;
    for (const auto& tile : list->children())
        places.push_back(tile->position());
    // Tiles go down a column of two before the next one starts, so five need three columns: 3 * 62
    // - 2 = 184.
    EXPECT_EQ(places, (std::vector<QPointF>{{0, 0}, {0, 62}, {62, 0}, {62, 62}, {124, 0}}));
    EXPECT_EQ(list->width(), 184);

    list->setItems(records(4));
    // All five old tiles are stopped, from the last to the first, even though four new ones take
    // their place.
    EXPECT_THAT(LoadingTile::stopped, ElementsAre(4, 3, 2, 1, 0));
    EXPECT_EQ(list->width(), 122);
    // This is column 1, row 1, so the index is 1 * 2 + 1 = 3.
    tap({63, 90});
    EXPECT_THAT(chosen, ElementsAre("3"));
    EXPECT_EQ(list->selectedItem(), list->getItem(3));
}

}  // namespace
}  // namespace ui
