// Equal tiles, laid out column by column in a fixed number of rows. A carousel pages it.
#pragma once

#include <optional>

#include "ui/list/list_base.h"
#include "ui/list/tile_item_renderer.h"

namespace ui {

/// The first tile ever added sets the size of all cells. Dispatches `ListEvent::LIST_ITEM_SELECTED`.
///
/// Every record has its cell, and the list is as wide as all of them, but a pane that asks it to keep only
/// an area gets tiles only for the columns that reach into that area: a tile is made when its column comes
/// into the area and let go, its load stopped, when the column leaves it. So a list of thousands costs what
/// the pane shows.
class UIHorizontalTileList : public ListBase {
public:
    explicit UIHorizontalTileList(int rows, int gap = 2);

    void setItems(const QList<Value>& records) override;
    /// A tile whose column lies outside the kept area is not kept; its record is.
    void addItem(const Ptr<ITextItemRenderer>& tile, const Value& record) override;
    /// Stops the tiles' downloads and takes the tiles off, and forgets the records; other children stay.
    void clearItems();
    void keepOnly(const QRectF& area) override;

    /// The records, whether or not their tiles are made.
    int length() const override { return static_cast<int>(records_.size()); }
    /// Null for a record whose tile is not made.
    Ptr<IInteractiveItemRenderer> getItem(int index) const override;

    int itemWidth() const override { return tileWidth_ + gap(); }
    int itemHeight() const override { return tileHeight_ + gap(); }
    /// The row where the next tile goes.
    int rows() const override { return length() % rowCount_; }
    /// The columns begun.
    int cols() const override { return (length() + rowCount_ - 1) / rowCount_; }
    double originalHeight() const override { return 0; }
    double originalWidth() const override { return cols() * itemWidth() - gap(); }
    /// That of all columns, also behind a scroll rectangle.
    double width() const override { return originalWidth(); }

    /// Does nothing: owners empty the list with `clearItems`.
    void destroy() override {}

private:
    /// The records whose tiles are kept, from `first` to before `end`.
    struct Span {
        int first = 0;
        int end = 0;
        bool contains(int index) const { return index >= first && index < end; }
    };
    Span keptSpan() const;
    /// Makes the tiles of the kept records that have none, and lets go of the others.
    void keepTiles();
    void place(const Ptr<ITextItemRenderer>& tile, int index);
    void release(const Ptr<ITextItemRenderer>& tile);
    void onTileClick(Event& event);

    int rowCount_;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    /// Whether a tile has been made, which gave the cells their size.
    bool measured_ = false;
    QList<Value> records_;
    /// `items_` holds the tiles of the records from this one on, one after another.
    int firstTile_ = 0;
    /// None keeps every tile.
    std::optional<QRectF> kept_;
};

}  // namespace ui
