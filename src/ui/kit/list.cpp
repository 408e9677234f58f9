/*
 * Stacks titled rows behind a mask and turns pointer events on them into either a drag or a
 * choice. setItems rebuilds the rows, sizes the mask and announces them, at once or when the list
 * reaches the stage. A press records where the pointer and the column stood, moves shift the
 * column from there, and dragged_ decides whether the click that follows counts.
 */
#include "ui/kit/list.h"

#include "platform/display/stage.h"
#include "platform/symbols/library.h"

namespace ui::kit {
namespace {

[[maybe_unused]] const bool registered = Library::registerClass<List>("kit::List");

constexpr double WIDTH = 435;
constexpr double CORNER_RADIUS = 4;
/// A finger that taps never holds quite still.
constexpr double DRAG_THRESHOLD = 8;

// Three rows give 3 * 97 - 1 = 290; no rows give 0 instead of -1.
double heightOfRows(int count) {
    return std::max(count * ListItem::HEIGHT - 1, 0.0);
}

}  // namespace

ListItem::ListItem(QString title, Value id)
    : Pressable("kit_list_item"), title_(std::move(title)), id_(std::move(id)) {}

void ListItem::init() {
    Pressable::init();
    field->setText(title_);
}

void List::init() {
    rows_ = add<Container>("rows");
    window_ = add<Shape>("window");
    rows_->setMask(window_);
    on(Event::ADDED_TO_STAGE, this, &List::announceRows);
    on(Event::REMOVED_FROM_STAGE, this, &List::release);
}

void List::setItems(const Value& items) {
    release();
    rows_->removeChildren();
    rows_->setY(0);
    for (const Value& item : items.items())
        addRow(item);
    drawWindow(heightOfRows(std::min(rows_->childCount(), maxItems)));
    rowsAnnounced_ = false;
    announceRows();
}

void List::addRow(const Value& item) {
    // Read before the row is added, which raises the count: the third row finds 2 children and
    // goes to 194.
    const double top = rows_->childCount() * ListItem::HEIGHT;
    ListItem* row = rows_->add<ListItem>({}, item["title"].toText(), item["id"]).get();
    row->setY(top);
    row->on(PointerEvent::DOWN, this, [this, row] { press(share(row)); });
    row->on(PointerEvent::CLICK, this, [this, row] { choose(*row); });
}

void List::drawWindow(double height) {
    window_->clearDrawing();
    window_->fillRoundedRect({0, 0, WIDTH, height}, CORNER_RADIUS, 0);
    // Only the lower corners are round.
    window_->fillRect({0, 0, WIDTH, height / 2}, 0);
}

void List::announceRows() {
    if (stage() && !std::exchange(rowsAnnounced_, true))
        dispatch(ListEvent(ListEvent::RENDERED));
}

void List::press(const Ptr<ListItem>& row) {
    dragged_ = false;
    if (!stage() || rows_->childCount() <= maxItems)
        return;
    press_ = {row, pointerPosition().y(), rows_->y()};
    // Listening on the stage keeps the drag going when the pointer leaves the list.
    stage()->on(PointerEvent::MOVE, this, &List::drag, {.capture = true});
    stage()->on(PointerEvent::UP, this, &List::release, {.capture = true});
}

void List::drag() {
    const double distance = pointerPosition().y() - press_->pointerY;
    dragged_ |= std::abs(distance) > DRAG_THRESHOLD;
    if (!dragged_)
        return;
    if (const auto row = press_->row.lock())
        row->showPressed(false);
    // Five rows with three in the window hide 484 - 290 = 194, so the column stays between -194
    // and 0.
    const double hidden = heightOfRows(rows_->childCount()) - window_->height();
    rows_->setY(std::clamp(press_->rowsY + distance, -hidden, 0.0));
}

void List::release() {
    press_.reset();
    if (stage())
        stage()->off(this);
}

// dragged_ outlives release and is cleared by the next press, so the click that ends a drag
// chooses nothing.
void List::choose(const ListItem& row) {
    if (dragged_)
        return;
    ListEvent event(ListEvent::CLICK);
    event.index = row.id().toInt();
    event.label = row.title();
    dispatch(event);
}

}  // namespace ui::kit
