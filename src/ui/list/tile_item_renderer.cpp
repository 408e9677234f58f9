/*
 * Keeps the look a tile should have apart from the look that is drawn, and draws only when the two
 * differ at paint time. Each change of look empties drawnLook_, and until the next paint the full
 * outer square stands in for bounds and hits.
 */
#include "ui/list/tile_item_renderer.h"

namespace ui {
namespace {

constexpr QRectF OUTER(0, 0, 60, 60);
constexpr QRectF INNER(3, 3, 54, 54);
constexpr double OUTER_RADIUS = 5;
constexpr double INNER_RADIUS = 2.5;

}  // namespace

void TileItemRenderer::init() {
    setLook(Look::Blank);
}

// An absent record is stored but leaves the look as it is.
void TileItemRenderer::setData(const Value& data) {
    IInteractiveItemRenderer::setData(data);
    if (data.isPresent())
        update();
}

void TileItemRenderer::update() {
    setLook(Look::Framed);
}

void TileItemRenderer::setLook(Look look) {
    look_ = look;
    setProperty(drawnLook_, std::optional<Look>());
}

// A tile far off the page draws nothing until it comes into sight.
void TileItemRenderer::aboutToPaint() {
    if (drawnLook_ == look_)
        return;
    setProperty(drawnLook_, std::optional(look_));
    clearDrawing();
    if (look_ == Look::Blank) {
        fillRoundedRect(OUTER, OUTER_RADIUS, 0xCCCCCC);
        return;
    }
    QPainterPath frame;
    // Under QPainterPath's default odd-even rule the inner rectangle becomes a hole, leaving a
    // band of (60 - 54) / 2 = 3 on each side.
    frame.addRoundedRect(INNER, INNER_RADIUS, INNER_RADIUS);
    frame.addRoundedRect(OUTER, OUTER_RADIUS, OUTER_RADIUS);
    fill(frame, rgba(0));
}

QRectF TileItemRenderer::contentBounds() const {
    return drawnLook_ ? IInteractiveItemRenderer::contentBounds() : OUTER;
}

QRectF TileItemRenderer::contentReach() const {
    return drawnLook_ ? IInteractiveItemRenderer::contentReach() : OUTER;
}

bool TileItemRenderer::hitsContent(QPointF point) const {
    return drawnLook_ ? IInteractiveItemRenderer::hitsContent(point) : OUTER.contains(point);
}

}  // namespace ui
