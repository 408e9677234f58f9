/*
 * Draws a track at once and adds a tracker when the bar reaches the stage. The owner sets the
 * tracker's size and place; a drag goes the other way, reading the tracker's y on each frame and
 * sending an event when the ratio has changed. Sizes given before the stage are kept for the first
 * drawing, places are not.
 */
#include "ui/scroll/scroll_bar.h"

#include <algorithm>

#include "platform/base/numbers.h"
#include "platform/display/stage.h"

namespace ui {
namespace {

constexpr double TRACK_ALPHA = 0.3;
constexpr double TRACKER_RADIUS = 5;

}  // namespace

void ScrollBar::resetConfig() {
    scrollBarColor = 0xFFFFFF;
    trackBarWith = 1;
    trackerWith = 8;
    trackerMinHeight = 20;
}

void ScrollBar::init() {
    fillRect({0, 0, trackBarWith, originHeight_}, scrollBarColor, TRACK_ALPHA);
    on(Event::ADDED_TO_STAGE, this, &ScrollBar::createTracker, {.once = true});
    on(Event::REMOVED_FROM_STAGE, this, &ScrollBar::dispose);
}

double ScrollBar::width() const {
    return std::max(trackBarWith, trackerWith);
}

void ScrollBar::updateTracker(double ratio) {
    // An empty content gives a ratio that is not finite; the tracker then fills the track. On a
    // bar 195 high, a ratio of 0.05 gives 9.75, raised to the minimum of 20, which leaves a range
    // of 175.
    const double portion = std::isfinite(ratio) ? ratio : 1;
    trackerHeight_ = std::max(portion * originHeight_, trackerMinHeight);
    percentTrackerHeight_ = toUint32(std::max(0.0, originHeight_ - trackerHeight_));
    if (tracker_)
        drawTracker();
}

void ScrollBar::setTrackerPos(double ratio) {
    if (tracker_)
        tracker_->setY(ratio * originHeight_);
}

void ScrollBar::dispose() {
    // Ends the drag while the tracker is still there to be stopped.
    endDrag();
    off(this);
    if (tracker_)
        tracker_->off(this);
    removeChild(std::exchange(tracker_, nullptr));
    clearDrawing();
}

void ScrollBar::createTracker() {
    tracker_ = add<Container>("tracker");
    tracker_->setCursor(Cursor::Hand);
    tracker_->on(PointerEvent::DOWN, this, &ScrollBar::beginDrag);
    drawTracker();
}

void ScrollBar::drawTracker() {
    tracker_->clearDrawing();
    tracker_->fillRoundedRect({0, 0, trackerWith, trackerHeight_}, TRACKER_RADIUS, scrollBarColor);
    // Centres the tracker on the track: with widths 1 and 8 the half difference is -3.5, made
    // whole, so the tracker sticks out to the left.
    tracker_->setX(toInt32((trackBarWith - trackerWith) * 0.5));
}

void ScrollBar::beginDrag() {
    if (!stage())
        return;
    // A rectangle of no width holds the tracker to its x, so it moves only up and down.
    tracker_->startDrag(QRectF(tracker_->x(), 0, 0, percentTrackerHeight_));
    dragFrames_.everyFrame({this, &ScrollBar::reportDrag});
    stage()->on(PointerEvent::UP, this, &ScrollBar::endDrag, {.capture = true});
}

void ScrollBar::reportDrag() {
    // A tracker as high as the track has a range of 0, which must not become a divisor. With a
    // range of 175, a y of 70 gives 0.4.
    const double ratio = percentTrackerHeight_ ? tracker_->y() / percentTrackerHeight_ : 0;
    // The new ratio is stored before the event, so listeners read it from `currentRatio`.
    if (std::exchange(currentRatio_, ratio) != ratio)
        dispatch(UPDATE_POS);
}

void ScrollBar::endDrag() {
    dragFrames_.stop();
    if (tracker_)
        tracker_->stopDrag();
    if (stage())
        stage()->off(this);
}

}  // namespace ui
