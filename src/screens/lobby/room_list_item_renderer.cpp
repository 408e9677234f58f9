/*
 * Builds a row from library artwork, fills its labels from the record it is given, and shows the
 * pressed state by repainting the background. `init` must have made the artwork before `setData`
 * or `setWidth` runs, since both reach through it.
 */
#include "screens/lobby/room_list_item_renderer.h"

#include "core/config/app_config.h"
#include "core/fonts/font_decorator.h"
#include "platform/symbols/library.h"

namespace screens {
namespace {

constexpr auto ROW_FONT = "Arial Black";
constexpr double CHINESE_THICKNESS = 200;
constexpr double CHINESE_DROP = 4;
constexpr double NUMBER_GAP = 9;
constexpr double SELECTED_ALPHA = 0.8;

}  // namespace

void RoomListItemRenderer::init() {
    draw(0xFFFFFF, 0);
    artwork_ = Library::create("roomitemrender_mc");
    artwork_->part("highlight_bg")->setAlpha(0);
    addChild(artwork_);
    // Taps then land on the row itself and not on a label or picture inside it.
    setPointerChildren(false);
    setCursor(Cursor::Hand);
    applyFonts();
}

void RoomListItemRenderer::applyFonts() {
    const auto decorator = FontDecorator::getInstance();
    for (const auto* name : {"roomtitle_lbl", "roomnum_lbl", "mroom_lbl", "wroom_lbl"})
        decorator->decorate(field(name), ROW_FONT);
    // The title is decorated a second time, with the family held in the static `fontFamily`, so
    // that must be set before rows are made.
    if (AppConfig::lang == "cn") {
        const auto title = field("roomtitle_lbl");
        decorator->decorate(title, fontFamily, 0, CHINESE_THICKNESS);
        title->setY(title->y() + CHINESE_DROP);
    }
}

void RoomListItemRenderer::setData(const Value& data) {
    ItemRenderer::setData(data);
    setIndex(data["index"].toInt());
    setNumber(data["number"].toInt());
    mcount = data["mcount"].toInt();
    wcount = data["wcount"].toInt();

    field("roomtitle_lbl")->setText(data["name"].toText());
    field("roomnum_lbl")->setText(QString::number(number()));
    // Measured after the name is set: a name 80 wide puts the number at 89.
    field("roomnum_lbl")->setX(field("roomtitle_lbl")->textWidth() + NUMBER_GAP);
    // A negative count shows as 0, while `mcount` keeps the raw value.
    field("mroom_lbl")->setText(QString::number(std::max(mcount, 0)));
    field("wroom_lbl")->setText(QString::number(std::max(wcount, 0)));
}

void RoomListItemRenderer::setWidth(double width) {
    artwork_->setWidth(width);
    artwork_->setScaleY(artwork_->scaleX());
}

void RoomListItemRenderer::downState() {
    draw(0, SELECTED_ALPHA);
}

void RoomListItemRenderer::upState() {
    draw(0, 0);
}

void RoomListItemRenderer::draw(Rgb color, double alpha) {
    ItemRenderer::draw(color, alpha);
    fillRect({0, originHeight_, originWidth_, 1}, lineColor);
}

}  // namespace screens
