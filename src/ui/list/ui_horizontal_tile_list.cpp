/*
 * Lays records out in columns, top to bottom and then to the right, and keeps tiles only for the
 * columns that reach into the area a pane asked for. records_ holds everything, while items_ is
 * one unbroken run in which slot 0 shows record firstTile_. Whatever changes the records or the
 * area ends in keepTiles, which trims and extends that run. The first tile placed supplies the
 * cell size, which outlives the records.
 */
#include "ui/list/ui_horizontal_tile_list.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"

namespace ui {

UIHorizontalTileList::UIHorizontalTileList(int rows, int gap)
    : ListBase(gap, rendererClass<TileItemRenderer>), rowCount_(std::max(rows, 1)) {}

void UIHorizontalTileList::setItems(const QList<Value>& records) {
    clearItems();
    records_ = records;
    keepTiles();
}

void UIHorizontalTileList::addItem(const Ptr<ITextItemRenderer>& tile, const Value& record) {
    records_.append(record);
    const int index = length() - 1;
    // Outside the kept area the given tile is not used; keepTiles makes one from the record when
    // its column comes into reach.
    if (measured_ && !keptSpan().contains(index))
        return;
    if (items_.empty())
        firstTile_ = index;
    place(tile, index);
    items_.push_back(tile);
    // A first tile has only now given the pitch by which the kept area is found; it may lie outside.
    keepTiles();
}

void UIHorizontalTileList::clearItems() {
    while (!items_.empty()) {
        release(items_.back());
        items_.pop_back();
    }
    records_.clear();
    firstTile_ = 0;
}

void UIHorizontalTileList::keepOnly(const QRectF& area) {
    kept_ = area;
    keepTiles();
}

Ptr<IInteractiveItemRenderer> UIHorizontalTileList::getItem(int index) const {
    const int slot = index - firstTile_;
    return slot >= 0 && slot < static_cast<int>(items_.size()) ? as<IInteractiveItemRenderer>(items_[slot])
                                                               : nullptr;
}

// Column c covers the stretch from c steps to c steps and a tile's width; it is kept when that reaches
// into the area.
UIHorizontalTileList::Span UIHorizontalTileList::keptSpan() const {
    const int count = length();
    const double step = itemWidth();
    if (!kept_ || step <= 0)
        return {0, count};
    const double columns = cols();
    // With tiles 60 wide, a step of 70 and an area from 130 to 300, first is floor(70 / 70) + 1 =
    // 2, as column 1 ends right at 130, and end is ceil(300 / 70) = 5. Two rows then keep records
    // 4 to 9, if there are that many.
    const double first = std::clamp(std::floor((kept_->left() - tileWidth_) / step) + 1, 0.0, columns);
    const double end = std::clamp(std::ceil(kept_->right() / step), first, columns);
    return {std::min(count, static_cast<int>(first) * rowCount_),
            std::min(count, static_cast<int>(end) * rowCount_)};
}

void UIHorizontalTileList::keepTiles() {
    // The first tile ever made gives the cells their size, and so the columns that the area reaches.
    if (!measured_ && !records_.isEmpty()) {
        const auto tile = itemRenderer()({});
        firstTile_ = 0;
        place(tile, 0);
        items_.push_back(tile);
    }
    const Span kept = keptSpan();
    // Trimming both ends first leaves a run inside the kept span, or none. If the span moves from
    // records 4 to 9 on to 6 to 11, tiles 4 and 5 go and 10 and 11 are made.
    while (!items_.empty() && firstTile_ + static_cast<int>(items_.size()) > kept.end) {
        release(items_.back());
        items_.pop_back();
    }
    while (!items_.empty() && firstTile_ < kept.first) {
        release(items_.front());
        items_.erase(items_.begin());
        ++firstTile_;
    }
    if (items_.empty())
        firstTile_ = kept.first;
    for (int index = firstTile_ - 1; index >= kept.first; --index) {
        const auto tile = itemRenderer()({});
        place(tile, index);
        items_.insert(items_.begin(), tile);
        firstTile_ = index;
    }
    for (int index = firstTile_ + static_cast<int>(items_.size()); index < kept.end; ++index) {
        const auto tile = itemRenderer()({});
        place(tile, index);
        items_.push_back(tile);
    }
}

void UIHorizontalTileList::place(const Ptr<ITextItemRenderer>& tile, int index) {
    // The record goes in before the tile is measured, and before setIndex, so that the list's own
    // position wins.
    tile->setData(records_[index]);
    if (tileWidth_ == 0)
        tileWidth_ = toInt32(tile->width());
    if (tileHeight_ == 0)
        tileHeight_ = toInt32(tile->height());
    measured_ = true;

    // With three rows, index 7 lands in column 2, row 1.
    const int column = index / rowCount_;
    const int row = index % rowCount_;
    tile->setIndex(index);
    tile->on(PointerEvent::CLICK, this, &UIHorizontalTileList::onTileClick);
    tile->setPosition(column * itemWidth(), row * itemHeight());
    addChild(tile->displayObject());
}

void UIHorizontalTileList::release(const Ptr<ITextItemRenderer>& tile) {
    if (const auto loading = as<IInteractiveItemRenderer>(tile))
        loading->stopLoad();
    removeChild(tile->displayObject());
}

void UIHorizontalTileList::onTileClick(Event& event) {
    // The current target is the tile that was listened to, even if the tap hit one of its
    // children.
    select(share(static_cast<ITextItemRenderer*>(event.currentTarget())));
}

}  // namespace ui
