/*
 * Joins a window of rows and a scroll bar into one control. `create` makes both and ties them
 * together; after that, calls go to the container, and its events are sent again from this list,
 * so listeners need not know the container. Without a container the calls that need one do
 * nothing.
 */
#include "ui/list/ui_list.h"

namespace ui {

void UIList::create() {
    constexpr double BAR_GAP = 8;
    constexpr double BAR_OFFSET = 5;

    container_ = add<VContainer>("container", size_.width(), size_.height());
    if (rowClass_)
        container_->setItemRendererClass(rowClass_);
    container_->on(ListItemEvent::ITEM_SELECTED, this, &UIList::forwardSelection);
    for (const auto* type : {END_TOP, END_BOTTOM, MOVE_SCROLL})
        container_->on(type, this, &UIList::forward);

    const double barHeight = size_.height() - BAR_OFFSET;
    bar_ = barClass_ ? barClass_(barHeight) : make<ScrollBar>(barHeight);
    bar_->setName("bar");
    // The bar is shorter by the offset and starts lower by it, so both end level: in a list 200
    // high it runs from 5 to 200.
    bar_->setPosition(size_.width() + BAR_GAP, BAR_OFFSET);
    addChild(bar_);
    container_->setScrollBar(bar_);
}

void UIList::forwardSelection(ListItemEvent& event) {
    event.stopPropagation();
    dispatch(event.clone());
}

void UIList::forward(Event& event) {
    dispatch(Event(event));
}

std::vector<Ptr<ItemRenderer>> UIList::items() const {
    return container_ ? container_->items() : std::vector<Ptr<ItemRenderer>>();
}

void UIList::setItems(const QList<Value>& records) {
    for (const Value& record : records)
        addItem(record);
}

void UIList::addItem(const Value& record) {
    if (container_)
        container_->addItem(record);
}

void UIList::clear() {
    if (container_)
        container_->clearContainer();
}

void UIList::scrollUp() {
    if (container_)
        container_->scrollUp();
}

void UIList::scrollDown() {
    if (container_)
        container_->scrollDown();
}

void UIList::destroy() {
    // The container goes first: its `dispose` takes its listener off the bar, which is still alive
    // here.
    if (const auto container = std::exchange(container_, nullptr)) {
        container->off(this);
        container->dispose();
        removeChild(container);
    }
    if (const auto bar = std::exchange(bar_, nullptr)) {
        removeChild(bar);
        // A bar that never reached the stage gets no removal event, so it is disposed by hand.
        bar->dispose();
    }
    rowClass_ = nullptr;
    barClass_ = nullptr;
}

}  // namespace ui
