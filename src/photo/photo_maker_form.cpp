/*
 * Builds the dialog frame from the parts of one library symbol and resizes the title band and the
 * body separately. The size setters write to parts that init() fetches, so a size can be set only
 * after it has run.
 */
#include "photo/photo_maker_form.h"

#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"

namespace photo {
namespace {

/// How far the close button's centre lies outside the top right corner.
constexpr int CLOSE_OFFSET = 8;

}  // namespace

void PhotoMakerForm::init() {
    const auto background = Library::create("PopUpUI");
    title_ = background->part("title");
    panel_ = background->part("panel");
    addChild(background);
    addCloseButton();
}

void PhotoMakerForm::addCloseButton() {
    close_btn = add<Clip>("close_btn", "ButtonClose");
    close_btn->setPosition(CLOSE_OFFSET, -CLOSE_OFFSET);
    close_btn->setCursor(Cursor::Hand);
    close_btn->setPointerChildren(false);
    close_btn->on(PointerEvent::OVER, this, [this] { showFrame(close_btn, 2); });
    close_btn->on(PointerEvent::OUT, this, [this] { showFrame(close_btn, 1); });
    close_btn->on(PointerEvent::CLICK, this, [this] { dispatch(CLOSE); });
}

// The close button hangs off the right edge and has to move along: at width 510 its x becomes 518.
void PhotoMakerForm::setWidth(double width) {
    width_ = width;
    title_->setWidth(width);
    panel_->setWidth(width);
    close_btn->setX(width + CLOSE_OFFSET);
}

// Only the body grows; the title band keeps its height.
void PhotoMakerForm::setHeight(double height) {
    height_ = height;
    panel_->setHeight(height);
}

}  // namespace photo
