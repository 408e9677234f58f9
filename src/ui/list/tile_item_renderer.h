// The base tile of a `UIHorizontalTileList`: a grey square that turns into a frame when it gets a record.
#pragma once

#include "ui/list/list_contracts.h"

namespace ui {

class TileItemRenderer : public IInteractiveItemRenderer {
public:
    TileItemRenderer() { setCursor(Cursor::Hand); }

    void setData(const Value& data) override;
    void update() override;

protected:
    void init() override;
};

}  // namespace ui
