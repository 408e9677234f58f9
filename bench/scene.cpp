/*
 * Stands in for a window by painting a stage into a picture. Areas that the stage reports as
 * changed gather in a region until the next paint takes them. The scenes are built at the design
 * size and enlarged by 1920 / 800 = 2.4.
 */
#include "scene.h"

#include <QPainter>

#include "ui/list/tile_item_renderer.h"
#include "ui/list/ui_horizontal_tile_list.h"
#include "ui/list/ui_m_list.h"
#include "ui/scroll/ui_mobile_carousel.h"
#include "ui/scroll/ui_picker.h"

namespace bench {

using namespace ui;

namespace {

constexpr int PICK_ROW_HEIGHT = 77;

}  // namespace

Screen::Screen(const std::function<void(Stage&)>& build) {
    // The host is set only after building, so changes made until then are not collected; the full
    // paint covers them.
    build(*stage_);
    stage_->setHost(this);
    paint(picture_.rect());
}

void Screen::paintChanges() {
    // Emptied before painting, so an area reported during the paint is kept for the next call.
    paint(std::exchange(changes_, {}));
}

void Screen::paint(const QRegion& area) {
    QPainter painter(&picture_);
    stage_->render(painter, area);
}

void addPickList(Stage& stage, int rows) {
    QList<Value> cities;
    for (int i = 0; i < rows; ++i)
        cities.push_back(ListItemRenderer::createItemDate(QString("City number %1").arg(1000 + i)));
    const auto list = make<UIMList>("itembg_mc", PICK_ROW_HEIGHT, DESIGN.width());
    list->setItemRenderer(rendererClass<CountryItemRenderer>);
    list->setItems(cities);
    const auto picker = stage.add<UIPicker>("picker", DESIGN.width(), DESIGN.height(), true, -3);
    picker->setScale(SCALE);
    picker->setContainer(list);
    // Starting halfway leaves room to scroll both ways.
    picker->scrollTo(list->originalHeight() / 2, true);
}

void addTileCarousel(Stage& stage, int tiles) {
    const auto list = make<UIHorizontalTileList>(2, 6);
    list->setItems(QList<Value>(tiles, Value::record({{"id", 1}})));
    const auto carousel = stage.add<UIMobileCarousel>("carousel", "tab_point_mc", 7, 5, 3, 10, SCALE);
    carousel->setScale(SCALE);
    carousel->setContainer(list);
}

}  // namespace bench
