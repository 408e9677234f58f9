// The tile of one player in the two player searches: the player's latest snapshot, cut to the tile's shape.
#pragma once

#include "photo/bitmap_data_loader.h"
#include "screens/prelude.h"
#include "ui/list/tile_item_renderer.h"

namespace screens {

/// Its record is a player of the search reply, with the user id as `id`. Until the snapshot has come, and
/// for good when it cannot come, the tile shows its own face.
class SpyItemRender : public TileItemRenderer {
public:
    /// The artwork of the face, and of the shape that the snapshot is cut to.
    static constexpr auto FACE = "spy_item_mc";

    /// The snapshot address of a user id; empty for an id that is not made of digits.
    static QString getUrl(const QString& id);

    void setData(const Value& data) override;
    /// Ends the snapshot's download and lets the picture go.
    void stopLoad() override;

protected:
    void init() override;
    // The face is a child; the base's own drawing of a blank tile has no place here, so its measures are
    // passed over on purpose.
    void aboutToPaint() override {}
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    QRectF contentBounds() const override { return Container::contentBounds(); }
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    QRectF contentReach() const override { return Container::contentReach(); }
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    bool hitsContent(QPointF point) const override { return Container::hitsContent(point); }

private:
    Ptr<Node> face_;
    Ptr<BitmapDataLoader> picture_;
};

}  // namespace screens
