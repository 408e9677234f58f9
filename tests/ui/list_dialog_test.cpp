/*
 * Shows a list dialog with a chosen number of rows and records what it reports while it is tapped
 * and dragged. The fixture collects events in heard as short strings: "rendered", or the row's
 * label followed by its number. slot() turns a visible place in the list into a stage point, so
 * after a scroll the same slot hits another row.
 */
#include "ui/kit/list_dialog.h"

#include "support/stage_test.h"

namespace ui::kit {
namespace {

class ListDialogTest : public support::StageTest {
protected:
    void show(int rows) {
        Value items = Value::list();
        // Row 0 has title "A" and id 10, so choosing it is heard as "A10": the event's index
        // carries the id, not the place in the list.
        for (int row = 0; row < rows; ++row)
            items.append(
                Value::record({{"title", QString(QChar('A' + row))}, {"id", QString::number(row + 10)}}));
        dialog = make<ListDialog>("Pick");
        dialog->on(ListEvent::RENDERED, owner, [this] { heard.append("rendered"); });
        dialog->on(ListEvent::CLICK, owner, [this](Event& event) {
            const auto& choice = dynamic_cast<ListEvent&>(event);
            heard.append(choice.label + QString::number(choice.index));
        });
        dialog->setItems(items);
        stage->removeChildren();
        // Cleared just before the dialog goes on the stage, so that heard holds only what follows
        // from that.
        heard.clear();
        stage->addChild(dialog);
    }
    // Rows are 97 apart, and 48 down is about the middle of one.
    QPointF slot(int index) const { return dialog->list->position() + QPointF(200, index * 97 + 48); }
    void drag(QPointF from, QPointF to) {
        stage->pressPointer(from);
        stage->movePointer(to);
        stage->releasePointer(to);
    }

    Ptr<ListDialog> dialog;
    QStringList heard;
};

TEST_F(ListDialogTest, IsAsHighAsTheRowsThatItShows) {
    ListDialog::maxItems = 2;
    // The height is 84 plus 97 for each visible row, at most two here: 84 + 2 * 97 = 278 for five
    // rows. Slot 2 then lies below the last visible row, and a tap there chooses nothing.
    for (const auto& [rows, height] : {std::pair{0, 84}, {1, 181}, {5, 278}}) {
        show(rows);
        EXPECT_DOUBLE_EQ(dialog->frame->height(), height);
        tap(slot(2));
        EXPECT_EQ(heard, QStringList{"rendered"});
    }
}

TEST_F(ListDialogTest, ShowsItsTitleOnceOnTheStageAndARowPressedWhileItsTouchAreaIs) {
    show(2);
    const auto fresh = make<ListDialog>("Later");
    EXPECT_EQ(fresh->field->text(), "");
    stage->addChild(fresh);
    EXPECT_EQ(fresh->field->text(), "Later");
    fresh->removeFromParent();

    const auto row = as<ListItem>(dialog->list->part("rows")->children()[1]);
    stage->pressPointer(slot(1));
    EXPECT_TRUE(row->down->visible());
    stage->releasePointer(slot(1));
    EXPECT_FALSE(row->down->visible());
    row->hit->setPointerEnabled(false);
    stage->pressPointer(slot(1));
    EXPECT_FALSE(row->down->visible());
    stage->releasePointer(slot(1));
}

TEST_F(ListDialogTest, ADragScrollsWithinTheRowsAndChoosesNothing) {
    show(5);
    // Moves the rows up by one, so slot 0 now shows B. The next drag goes further than the rows
    // reach and stops at the end, with E in slot 2. The third one stops at the start again, and
    // the last, only 3 long, still counts as a tap on A.
    drag(slot(1), slot(0));
    tap(slot(0));
    drag(slot(2), {200, 1});
    tap(slot(2));
    drag(slot(0), {700, 440});
    drag(slot(0), slot(0) + QPointF(0, 3));
    EXPECT_EQ(heard, QStringList({"rendered", "B11", "E14", "A10"}));
}

TEST_F(ListDialogTest, AChoiceMayDestroyTheDialog) {
    show(5);
    const Weak<ListDialog> watched = dialog;
    // The fixture gives up its reference first, so the dialog goes away during its own click
    // event. The pointer move afterwards must not need it any more.
    stage->on(ListEvent::CLICK, owner, [this] { std::exchange(dialog, nullptr)->removeFromParent(); });
    tap(slot(1));
    stage->movePointer({5, 5});
    EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace ui::kit
