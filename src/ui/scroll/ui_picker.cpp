/*
 * Follows the pointer frame by frame while a press lasts and moves the list by the difference. A
 * press on a row is held back at first: it reaches the list after a short delay, unless the
 * pointer moves too fast before that and makes it a drag. A release, a removal from the stage and
 * a new list all go through resetGesture, which stops both timers.
 */
#include "ui/scroll/ui_picker.h"

#include <algorithm>

#include "platform/base/numbers.h"
#include "platform/display/stage.h"

namespace ui {
namespace {

constexpr Millis PRESS_DELAY = 20ms;
/// The most that the pointer may move in one frame and still hold a row down.
constexpr int TAP_TOLERANCE = 4;
constexpr double FLING_FACTOR = 4;
constexpr double FLING_SECONDS = 1;

Ptr<IInteractiveItemRenderer> rowOf(const Event& event) {
    return share(event.targetAs<IInteractiveItemRenderer>());
}

}  // namespace

void UIPicker::init() {
    on(Event::ADDED_TO_STAGE, this, &UIPicker::watchReleases);
    on(Event::REMOVED_FROM_STAGE, this, &UIPicker::stopWatchingReleases);
}

void UIPicker::setContainer(Ptr<IList> list) {
    // The delayed press uses the list, so its timer must stop before the list is exchanged.
    resetGesture();
    UIScrollPane::setContainer(std::move(list));
    clearDrawing();
    if (container())
        fillRect({0, 0, originW() * scale(), originH() * scale()}, 0, 0);

    if (showsScrollBar())
        on(PointerEvent::DOWN, this, &UIPicker::onPress);
    else
        off(PointerEvent::DOWN, this, &UIPicker::onPress);
}

double UIPicker::getAutoHeight() const {
    return container() ? std::min<double>(originH(), container()->displayObject()->height()) : 0;
}

void UIPicker::destroy() {
    clearDrawing();
    off(this);
    stopWatchingReleases();
    UIScrollPane::destroy();
}

// The list listens with the same priority, but joins the stage after the picker and so hears a release later.
void UIPicker::watchReleases() {
    stage()->on(PointerEvent::UP, this, &UIPicker::onRelease, {.capture = true, .priority = 1});
}

void UIPicker::stopWatchingReleases() {
    resetGesture();
    if (stage())
        stage()->off(this);
}

void UIPicker::onPress(Event& event) {
    const auto row = rowOf(event);
    startYPos_ = pointerPosition().y();
    delta_ = 0;
    item_ = row;
    if (row && !allowClick_) {
        event.stopPropagation();
        // A press that catches a running fling halts it and does not start the delayed press, so
        // this must be asked before the stop below.
        if (!fling_.isRunning())
            timeOut_.once(PRESS_DELAY, {this, &UIPicker::pressItemAgain});
    }
    fling_.stop();
    if (row || event.target() == this)
        tracking_.everyFrame({this, &UIPicker::trackPointer});
}

void UIPicker::pressItemAgain() {
    allowClick_ = true;
    container()->onDown(item_.lock());
}

void UIPicker::trackPointer() {
    const double y = pointerPosition().y();
    // From 200 to 190 gives 10, which scrolls 10 further down; being above 4, it also lets go of
    // the row.
    delta_ = toInt32(std::exchange(startYPos_, y) - y);
    if (const auto row = item_.lock(); row && std::abs(delta_) > TAP_TOLERANCE) {
        timeOut_.stop();
        prevent_ = true;
        item_.reset();
        row->up();
    }
    // This scrollTo leaves the tracker alone, so place first brings it to where the list already
    // stands.
    place(scrollY());
    scrollTo(scrollY() + delta_);
}

void UIPicker::onRelease(Event& event) {
    if (prevent_)
        event.stopImmediately();
    endPress(rowOf(event));
}

void UIPicker::endPress(const Ptr<IInteractiveItemRenderer>& row) {
    // Copied because the reset clears it. A last frame of 30 flings by 4 * 30 = 120.
    const int delta = delta_;
    resetGesture();
    if (std::abs(delta) > minTap)
        fling_ = glide(FLING_FACTOR * delta, FLING_SECONDS, [this](double y) { place(y); });
    else if (const auto list = container())
        list->onUP(row);
}

void UIPicker::resetGesture() {
    timeOut_.stop();
    tracking_.stop();
    item_.reset();
    delta_ = 0;
    prevent_ = allowClick_ = false;
}

}  // namespace ui
