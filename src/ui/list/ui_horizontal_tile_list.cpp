#include "ui/list/ui_horizontal_tile_list.h"

#include "platform/base/numbers.h"

namespace ui {

UIHorizontalTileList::UIHorizontalTileList(int rows, int gap)
    : ListBase(gap, rendererClass<TileItemRenderer>), rowCount_(std::max(rows, 1)) {}

void UIHorizontalTileList::setItems(const QList<Value>& records) {
    clearItems();
    for (const Value& record : records)
        addItem(itemRenderer()({}), record);
}

void UIHorizontalTileList::addItem(const Ptr<ITextItemRenderer>& tile, const Value& record) {
    tile->setData(record);
    if (tileWidth_ == 0)
        tileWidth_ = toInt32(tile->width());
    if (tileHeight_ == 0)
        tileHeight_ = toInt32(tile->height());

    const int column = length() / rowCount_;
    tile->setIndex(length());
    tile->on(PointerEvent::CLICK, this, &UIHorizontalTileList::onTileClick);
    tile->setPosition(column * itemWidth(), rows() * itemHeight());
    items_.push_back(tile);
    addChild(tile->displayObject());
}

void UIHorizontalTileList::clearItems() {
    while (!items_.empty()) {
        const auto tile = items_.back();
        items_.pop_back();
        if (const auto loading = as<IInteractiveItemRenderer>(tile))
            loading->stopLoad();
        removeChild(tile->displayObject());
    }
}

void UIHorizontalTileList::onTileClick(Event& event) {
    select(share(static_cast<ITextItemRenderer*>(event.currentTarget())));
}

}  // namespace ui
