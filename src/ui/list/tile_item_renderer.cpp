#include "ui/list/tile_item_renderer.h"

namespace ui {
namespace {

constexpr QRectF OUTER(0, 0, 60, 60);
constexpr QRectF INNER(3, 3, 54, 54);
constexpr double OUTER_RADIUS = 5;
constexpr double INNER_RADIUS = 2.5;

}  // namespace

void TileItemRenderer::init() {
    fillRoundedRect(OUTER, OUTER_RADIUS, 0xCCCCCC);
}

void TileItemRenderer::setData(const Value& data) {
    IInteractiveItemRenderer::setData(data);
    if (data.isPresent())
        update();
}

void TileItemRenderer::update() {
    QPainterPath frame;
    frame.addRoundedRect(INNER, INNER_RADIUS, INNER_RADIUS);
    frame.addRoundedRect(OUTER, OUTER_RADIUS, OUTER_RADIUS);
    clearDrawing();
    fill(frame, rgba(0));
}

}  // namespace ui
