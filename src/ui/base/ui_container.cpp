/*
 * Makes the skin in `init` and keeps it matched to the size written from outside. A size goes to
 * the skin first and then to the measure hook, where subclasses lay out their content. Press
 * feedback needs the skin to exist, so `showPresses` belongs after `init`.
 */
#include "ui/base/ui_container.h"

#include "platform/display/stage.h"
#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"
#include "ui/base/half.h"

namespace ui {

void UIContainer::init() {
    if (skinName_ != Library::PLAIN && Library::has(skinName_)) {
        mc = Library::create(skinName_);
        showFrame(mc, RELEASED_FRAME);
        const QRectF artwork = mc->bounds();
        // Artwork starting at -20 counts as centred, while one at -0.5 passes for a stray edge and
        // stays at the origin.
        isCenter = artwork.x() < -1 || artwork.y() < -1;
    } else {
        mc = createSimpleSprite();
    }
    addChild(mc);
}

Ptr<Container> UIContainer::createSimpleSprite() {
    auto box = make<Container>();
    box->fillRect({0, 0, 44, 44}, 0xCCCCCC);
    return box;
}

void UIContainer::setWidth(double width) {
    setSkinWidth(width);
    measureComponentWidth(width);
}

void UIContainer::setHeight(double height) {
    setSkinHeight(height);
    measureComponentHeight(height);
}

void UIContainer::stretchSkin() {
    setSkinWidth(_originWidth);
    setSkinHeight(_originHeight);
}

void UIContainer::setSkinWidth(double width) {
    if (!mc)
        return;
    mc->setWidth(width);
    // A centred skin 80 wide moves to x 40, which brings its left edge to 0.
    if (isCenter)
        mc->setX(half(mc->width()));
}

void UIContainer::setSkinHeight(double height) {
    if (!mc)
        return;
    mc->setHeight(height);
    if (isCenter)
        mc->setY(half(mc->height()));
}

void UIContainer::showPresses() {
    // Showing the first frame doubles as the test for frames.
    if (!showFrame(mc, RELEASED_FRAME))
        return;
    on(PointerEvent::DOWN, this, &UIContainer::onDown);
    on(PointerEvent::UP, this, &UIContainer::onUp);
    on(Event::ADDED_TO_STAGE, this, &UIContainer::onAddedToStage);
    on(Event::REMOVED_FROM_STAGE, this, &UIContainer::onRemovedFromStage);
}

void UIContainer::onDown() {
    showFrame(mc, PRESSED_FRAME);
}

void UIContainer::onUp() {
    showFrame(mc, RELEASED_FRAME);
}

void UIContainer::onAddedToStage() {
    // A release outside the widget reaches the stage but not the widget, which would otherwise
    // stay pressed.
    if (stage())
        stage()->on(PointerEvent::UP, this, &UIContainer::onUp, {.capture = true});
}

void UIContainer::onRemovedFromStage() {
    if (stage())
        stage()->off(PointerEvent::UP, this, &UIContainer::onUp, {.capture = true});
}

void UIContainer::destroy() {
    // This also drops the removal listener, so the stage's listener has to be taken off here by
    // hand.
    off(this);
    if (stage())
        stage()->off(this);
    removeChild(std::exchange(mc, nullptr));
}

}  // namespace ui
