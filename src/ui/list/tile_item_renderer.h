// The base tile of a `UIHorizontalTileList`: a grey square that turns into a frame when it gets a record.
#pragma once

#include <optional>

#include "ui/list/list_contracts.h"

namespace ui {

/// Its own look is drawn only when the tile is first seen; a tile of a look of its own draws on children.
class TileItemRenderer : public IInteractiveItemRenderer {
public:
    TileItemRenderer() { setCursor(Cursor::Hand); }

    void setData(const Value& data) override;
    void update() override;

protected:
    void init() override;
    void aboutToPaint() override;
    QRectF contentBounds() const override;
    QRectF contentReach() const override;
    bool hitsContent(QPointF point) const override;

private:
    enum class Look { Blank, Framed };
    void setLook(Look look);

    Look look_ = Look::Blank;
    /// What the drawing shows; none while it is out of date.
    std::optional<Look> drawnLook_;
};

}  // namespace ui
