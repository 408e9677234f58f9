/*
 * Turns a press, its moves and its release into a page turn, a slide back or a tap. The press
 * notes where it began and on which stage; moves then hold the list under the finger, and the
 * release, caught on that same stage, judges the distance. The release also sets `clicked_`, which
 * the click filter uses up, so one release lets at most one click through.
 */
#include "ui/scroll/ui_mobile_carousel.h"

#include "platform/base/numbers.h"
#include "platform/display/stage.h"
#include "platform/symbols/symbol.h"
#include "ui/base/half.h"

namespace ui {
namespace {

/// A swipe must exceed this both on the stage and in the carousel's own pixels to turn the page.
constexpr uint32_t TURN_DISTANCE = 60;
constexpr uint32_t TAP_DISTANCE = 30;
/// A last page that is filled less than this cannot be turned to.
constexpr double LEAST_PAGE_PERCENT = 25;

}  // namespace

void UIMobileCarousel::setContainer(Ptr<IList> list) {
    if (list) {
        on(PointerEvent::DOWN, this, &UIMobileCarousel::onPress);
        on(PointerEvent::CLICK, this, &UIMobileCarousel::filterTap, {.capture = true});
    }
    // Read before the move below empties `list`.
    measuredWithTiles_ = list && list->length() > 0;
    UICarousel::setContainer(std::move(list));
}

void UIMobileCarousel::updateCarousel() {
    if (!container())
        return;
    if (!measuredWithTiles_ && container()->length() > 0) {
        measuredWithTiles_ = true;
        measurePage();
    }
    recountPages();
}

void UIMobileCarousel::destroy() {
    endGesture();
    off(this);
    UICarousel::destroy();
}

double UIMobileCarousel::roundPages(double pages) const {
    // With 2.2 pages the rest is 20 percent and 2 pages remain; with 2.25 it is 25 and there are
    // 3.
    const double whole = std::floor(pages);
    return (pages - whole) * 100 < LEAST_PAGE_PERCENT ? whole : whole + 1;
}

QPointF UIMobileCarousel::dotsPosition(double dotsWidth) const {
    return QPointF(half(originW() - dotsWidth), originH() + navOffset_);
}

void UIMobileCarousel::showDot(const Ptr<Node>& dot, bool active) const {
    if (!showFrame(dot, active ? 2 : 1))
        UICarousel::showDot(dot, active);
}

void UIMobileCarousel::onPress(PointerEvent& event) {
    if (!pressedOn_.expired() || !stage())
        return;
    startX_ = toInt32(event.stagePosition.x());
    difference_ = 0;
    pressedOn_ = share(stage());
    on(PointerEvent::MOVE, this, &UIMobileCarousel::onMove);
    stage()->on(PointerEvent::UP, this, &UIMobileCarousel::onRelease, {.capture = true});
}

void UIMobileCarousel::onMove(PointerEvent& event) {
    const double leftward = startX_ - event.stagePosition.x();
    // On page 1 of width 300 at scale 2, a drag of 140 stage pixels to the left gives 140 / 2 +
    // 300 = 370.
    posX_ = toInt32(leftward / scaleFactor_ + dragOrigin());
    difference_ = toUint32(std::abs(leftward));
    if (!std::exchange(dispatched_, true))
        dispatch(Event(MOVED, true));
    holdAt(posX_);
}

void UIMobileCarousel::onRelease() {
    endGesture();
    // A travel of 31 to 60 is neither a tap nor a turn, so the list just slides back.
    clicked_ = difference_ <= TAP_DISTANCE;
    if (difference_ > TURN_DISTANCE) {
        if (posX_ > dragOrigin() + TURN_DISTANCE)
            moveNext();
        else if (posX_ < dragOrigin() - TURN_DISTANCE)
            movePrev();
    }
    slideToPage();
}

void UIMobileCarousel::filterTap(Event& event) {
    if (!std::exchange(clicked_, false))
        event.stopImmediately();
}

void UIMobileCarousel::endGesture() {
    dispatched_ = false;
    off(PointerEvent::MOVE, this, &UIMobileCarousel::onMove);
    // The carousel may have left the stage since the press, so the listener comes off the
    // remembered one.
    if (const auto stage = std::exchange(pressedOn_, {}).lock())
        stage->off(this);
}

}  // namespace ui
