/*
 * Stacks rows below one another and turns a press and a release into a choice. The press is heard
 * on the list and the release on the stage; `pressed_` carries the row from one to the other, and
 * `releaseRow` is the way it is let go. Replacing the rows, leaving the stage or destroying the
 * list ends a press without a choice.
 */
#include "ui/list/ui_m_list.h"

#include "platform/base/numbers.h"
#include "platform/display/stage.h"

namespace ui {

UIMList::UIMList(QString itembgSource, int itemHeight, int width, int gap, Ptr<UIFontOptions> fontOptions,
                 Ptr<UIOffset> offsetOptions)
    : ListBase(gap, rendererClass<ListItemRenderer>),
      itemBgSource_(std::move(itembgSource)),
      rowHeight_(itemHeight),
      rowWidth_(width),
      fontOptions_(orDefault(std::move(fontOptions))),
      offsetOptions_(std::move(offsetOptions)) {}

void UIMList::setItems(const QList<Value>& records) {
    removeRows();
    for (const Value& record : records) {
        addItem(itemRenderer()({itemBgSource_, static_cast<double>(rowWidth_),
                                static_cast<double>(rowHeight_), fontOptions_, offsetOptions_}),
                record);
    }
}

void UIMList::addItem(const Ptr<ITextItemRenderer>& row, const Value& record) {
    // A missing size is read from the first row, before any position depends on it. In `setItems`
    // that row is built with the 0, and the later ones with the size found.
    if (rowWidth_ == 0)
        rowWidth_ = toInt32(row->width());
    if (rowHeight_ == 0)
        rowHeight_ = toInt32(row->height());
    if (items_.empty())
        on(PointerEvent::DOWN, this, &UIMList::onPress);
    row->setIndex(length());
    row->setData(record);
    // With rows 40 high and a gap of 1, a row added at length 2 gets index 2 and y 82.
    row->setPosition(0, length() * itemHeight());
    items_.push_back(row);
    addChild(row->displayObject());
}

void UIMList::removeRows() {
    forgetSelection();
    pressed_.reset();
    // `items_` is emptied before the loop, so code that runs while a row is destroyed does not
    // meet rows already gone.
    for (const auto& row : std::exchange(items_, {})) {
        removeChild(row->displayObject());
        row->destroy();
    }
}

void UIMList::destroy() {
    destroyed_ = true;
    removeRows();
    off(PointerEvent::DOWN, this, &UIMList::onPress);
    if (stage())
        stage()->off(this);
}

void UIMList::stagePresenceChanged(bool present) {
    if (destroyed_)
        return;
    // A picker around the list listens in the same way; it joins the stage first, and so may stop a release.
    constexpr ListenOptions EARLY{.capture = true, .priority = 1};
    if (present) {
        // The stage hears the release even when the pointer has left the list, so a pressed row
        // does not stay down.
        stage()->on(PointerEvent::UP, this, &UIMList::onRelease, EARLY);
        // After a stopped release the row is still remembered; it must not count for the next gesture.
        stage()->on(
            PointerEvent::DOWN, this, [this] { releaseRow(); }, EARLY);
    } else {
        stage()->off(this);
        releaseRow();
    }
}

void UIMList::onPress(Event& event) {
    onDown(share(event.targetAs<IInteractiveItemRenderer>()));
}

void UIMList::onDown(const Ptr<IInteractiveItemRenderer>& row) {
    if (!row)
        return;
    // A second press without a release raises the former row first; pressing the same row again
    // keeps it.
    if (row != pressed_)
        releaseRow();
    pressed_ = row;
    row->down();
}

void UIMList::onRelease(Event& event) {
    // The row goes up wherever the pointer is released, but is selected only if the release hits
    // that same row.
    if (const auto row = releaseRow(); row && row.get() == event.target())
        select(row);
}

Ptr<IInteractiveItemRenderer> UIMList::releaseRow() {
    auto row = std::exchange(pressed_, nullptr);
    if (row)
        row->up();
    return row;
}

}  // namespace ui
