// A touch list with a scroll bar at its right.
#pragma once

#include "ui/list/v_container.h"

namespace ui {

/// Set the classes, call `create`, then add the records. Passes on `ListItemEvent::ITEM_SELECTED` and the
/// three scroll events.
class UIList : public Container, public IDestroyable {
public:
    static constexpr auto END_TOP = VContainer::END_TOP;
    static constexpr auto END_BOTTOM = VContainer::END_BOTTOM;
    static constexpr auto MOVE_SCROLL = VContainer::MOVE_SCROLL;

    UIList(int width, int height) : size_(width, height) {}

    /// An empty class stands for the default one.
    void setItemRendererClass(VContainer::RowClass rowClass) { rowClass_ = std::move(rowClass); }
    void setScrollBarClass(ScrollBar::Factory barClass) { barClass_ = std::move(barClass); }
    void create();

    std::vector<Ptr<ItemRenderer>> items() const;
    /// Appends the records to the rows that are there. Before `create`, records are dropped.
    void setItems(const QList<Value>& records);
    void addItem(const Value& record);
    void clear();

    void scrollUp();
    void scrollDown();

    void destroy() override;

private:
    void forwardSelection(ListItemEvent& event);
    void forward(Event& event);

    QSize size_;
    VContainer::RowClass rowClass_;
    ScrollBar::Factory barClass_;
    Ptr<VContainer> container_;
    Ptr<ScrollBar> bar_;
};

}  // namespace ui
