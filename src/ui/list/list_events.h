// The events with which lists report a choice.
#pragma once

#include "ui/list/item_renderer.h"

namespace ui {

/// A tap on a row of a `UIList`.
class ListItemEvent : public Event {
public:
    static constexpr auto ITEM_SELECTED = "ItemSelected";

    ListItemEvent(std::string_view type, Ptr<ItemRenderer> row, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable), selectedItem(std::move(row)) {}

    ListItemEvent clone() const { return *this; }

    /// Null when a dialog closes without a choice.
    const Ptr<ItemRenderer> selectedItem;
};

/// A tap on a row or a tile of an `IList`.
class ListEvent : public Event {
public:
    static constexpr auto LIST_ITEM_SELECTED = "LIST_ITEM_SELECTED";

    ListEvent(std::string_view type, Ptr<ITextItemRenderer> chosen, bool bubbles = true,
              bool cancelable = false)
        : Event(type, bubbles, cancelable), item(std::move(chosen)) {}

    const Ptr<ITextItemRenderer> item;
};

}  // namespace ui
