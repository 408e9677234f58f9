// Equal tiles, laid out column by column in a fixed number of rows. A carousel pages it.
#pragma once

#include "ui/list/list_base.h"
#include "ui/list/tile_item_renderer.h"

namespace ui {

/// The first tile ever added sets the size of all cells. Dispatches `ListEvent::LIST_ITEM_SELECTED`.
class UIHorizontalTileList : public ListBase {
public:
    explicit UIHorizontalTileList(int rows, int gap = 2);

    void setItems(const QList<Value>& records) override;
    void addItem(const Ptr<ITextItemRenderer>& tile, const Value& record) override;
    /// Stops the tiles' downloads and takes the tiles off; other children stay.
    void clearItems();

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
    void onTileClick(Event& event);

    int rowCount_;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
};

}  // namespace ui
