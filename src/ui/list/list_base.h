// What the column of rows and the grid of tiles share: their renderers, and the one that was chosen.
#pragma once

#include "ui/list/list_events.h"

namespace ui {

class ListBase : public Container, public IList {
public:
    int length() const override { return static_cast<int>(items_.size()); }
    int gap() const override { return gap_; }
    Ptr<IInteractiveItemRenderer> getItem(int index) const override {
        return index >= 0 && index < length() ? as<IInteractiveItemRenderer>(items_[index]) : nullptr;
    }

    const RendererClass& itemRenderer() const override { return itemRenderer_; }
    /// An empty class keeps the current one.
    void setItemRenderer(RendererClass itemRenderer) {
        if (itemRenderer)
            itemRenderer_ = std::move(itemRenderer);
    }

    Ptr<Node> selectedItem() const override { return selectedItem_; }
    int selectedIndex() const override { return selectedIndex_; }

protected:
    ListBase(int gap, RendererClass itemRenderer) : gap_(gap), itemRenderer_(std::move(itemRenderer)) {
        setPointerEnabled(false);
    }

    void select(const Ptr<ITextItemRenderer>& item) {
        selectedItem_ = item->displayObject();
        selectedIndex_ = item->index();
        dispatch(ListEvent(ListEvent::LIST_ITEM_SELECTED, item));
    }
    void forgetSelection() {
        selectedItem_.reset();
        selectedIndex_ = 0;
    }

    std::vector<Ptr<ITextItemRenderer>> items_;

private:
    int gap_;
    RendererClass itemRenderer_;
    Ptr<Node> selectedItem_;
    int selectedIndex_ = 0;
};

}  // namespace ui
