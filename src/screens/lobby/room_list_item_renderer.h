// A row of the room list: the room's name and number, and how many men and women are in it.
#pragma once

#include "screens/prelude.h"
#include "ui/list/item_renderer.h"

namespace screens {

/// Its record holds `index` (the room's id), `number`, `name`, `mcount` and `wcount`.
class RoomListItemRenderer : public ItemRenderer {
public:
    /// The font of the name in Chinese, which the rows' own font cannot write.
    static inline QString fontFamily;
    static inline Rgb lineColor = 0xF79234;

    using ItemRenderer::ItemRenderer;

    void setData(const Value& data) override;
    /// Scales the artwork in proportion.
    void setWidth(double width) override;
    void downState() override;
    void upState() override;

    int mcount = 0;
    int wcount = 0;

protected:
    void init() override;
    void draw(Rgb color, double alpha) override;

private:
    void applyFonts();
    Ptr<TextField> field(const QString& name) const { return artwork_->part<TextField>(name); }

    Ptr<Container> artwork_;
};

}  // namespace screens
