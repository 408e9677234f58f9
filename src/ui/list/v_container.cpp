/*
 * Rows get their place once, when they are added, and the scroll rectangle moves over them; its y
 * is the only record of the offset. A press starts a sampling on each frame, which drags the
 * window, and the release ends in a fling, a selection or nothing. `moveTo` moves the window and
 * the bar's tracker, `moveWindow` the window alone. After `dispose` no rows are taken and nothing
 * scrolls.
 */
#include "ui/list/v_container.h"

#include "platform/base/numbers.h"
#include "platform/display/stage.h"

namespace ui {
namespace {

constexpr double ROW_HEIGHT = 44;
// The distance from one row's top to the next: 44 + 1 = 45, so the third row starts at 90.
constexpr double PITCH = ROW_HEIGHT + VContainer::GAP;
constexpr double BOTTOM_MARGIN = 3;
constexpr int DRAG_THRESHOLD = 24;
constexpr double FLING_FACTOR = 4;
constexpr double FLING_SECONDS = 1;
constexpr double STEP_SECONDS = 0.3;
constexpr ListenOptions CAPTURE{.capture = true};

bool isDrag(int difference) {
    return difference > DRAG_THRESHOLD || difference < -DRAG_THRESHOLD;
}

}  // namespace

void VContainer::init() {
    on(Event::ADDED, this, &VContainer::onAdded, CAPTURE);
    on(PointerEvent::DOWN, this, &VContainer::onPress, CAPTURE);
    moveWindow(0);
}

void VContainer::stagePresenceChanged(bool present) {
    if (!present)
        dispose();
}

void VContainer::dispose() {
    // The flag is set before the clearing, so `moveWindow` already refuses to set a new window,
    // and a second call returns here.
    if (std::exchange(disposed_, true))
        return;
    clearContainer();
    endGesture();
    off(this);
    setScrollBar(nullptr);
    setScrollRect(std::nullopt);
    clearDrawing();
}

double VContainer::totalHeight() const {
    // The last row has no gap after it: three rows take 3 * 45 - 1 = 134.
    return rowCount_ == 0 ? 0 : rowCount_ * PITCH - GAP;
}

void VContainer::addItem(const Value& record) {
    if (disposed_)
        return;
    const auto row = rowClass_({.width = window_.width(), .height = ROW_HEIGHT});
    row->setData(record);
    items_.push_back(row);
    addChild(row);
}

void VContainer::onAdded(Event& event) {
    event.stopPropagation();
    // Nodes added deeper inside a row are reported here too; only direct children take a place in
    // the column.
    if (auto* node = event.targetAs<Node>(); node && node->parent() == this) {
        node->setY(PITCH * rowCount_++);
        updateBar();
    }
}

void VContainer::clearContainer() {
    stopAnimation();
    removeChildren();
    items_.clear();
    selected_.reset();
    // The count must be zero before `updateBar`, which then finds nothing to scroll and hides the
    // bar.
    rowCount_ = 0;
    moveTo(0);
    updateBar();
}

void VContainer::setScrollBar(const Ptr<ScrollBar>& bar) {
    if (const auto former = std::exchange(bar_, bar).lock())
        former->off(this);
    if (bar)
        bar->on(ScrollBar::UPDATE_POS, this, &VContainer::followBar);
    updateBar();
}

void VContainer::updateBar() {
    const auto bar = bar_.lock();
    if (!bar)
        return;
    // The bar shows only when the rows overflow, so the division below never meets a total height
    // of 0. Ten rows are 449 high; a window of 200 gives a ratio of about 0.45.
    bar->setVisible(stepLimit() > 0);
    if (bar->visible())
        bar->updateTracker(window_.height() / totalHeight());
}

// The tracker is left under the finger: moving it would be read as a further drag on the next frame.
void VContainer::followBar() {
    // The ratio spans the full `stepLimit`, but the result stops at `dragLimit`. For ten rows in a
    // window of 200, a ratio of 0.5 gives 124.5, and 1 gives 249, which is cut to 246 and
    // announced as the bottom.
    if (const auto bar = bar_.lock())
        moveWindow(announce(stepLimit() * bar->currentRatio(), dragLimit()));
}

void VContainer::onPress(Event& event) {
    if (!stage())
        return;
    // A press that halts a fling is marked as spent, so its release does not select the row that
    // happened to be under the finger.
    const bool flinging = animationIsFling_ && animation_.isRunning();
    if (flinging)
        stopAnimation();
    gesture_ = {
        .row = share(event.targetAs<ItemRenderer>()), .pressY = pointerPosition().y(), .spent = flinging};
    sampling_.everyFrame({this, &VContainer::samplePointer});
    stage()->on(PointerEvent::UP, this, &VContainer::onRelease, CAPTURE);
}

void VContainer::samplePointer() {
    // `pressY` is in content coordinates, so a scroll brings the pressed point back under the
    // finger. Pressed at 100 and moved up to 70, the difference is 30; after scrolling by 30 the
    // pointer is at 100 again and the next difference is 0. Near an end the clamped scroll leaves
    // a remainder.
    gesture_.difference = toInt32(gesture_.pressY - pointerPosition().y());
    if (isDrag(gesture_.difference)) {
        gesture_.spent = true;
        scrollTo(gesture_.difference);
    }
}

void VContainer::onRelease(Event& event) {
    // Copied first, because `endGesture` resets the member.
    const Gesture gesture = gesture_;
    endGesture();
    // The difference is that of the last frame, not of the whole drag: 30 flings by 120, and a
    // finger that rested before lifting does not fling.
    if (isDrag(gesture.difference))
        fling(FLING_FACTOR * gesture.difference);
    if (const auto row = gesture.row.lock(); !gesture.spent && row && row.get() == event.target())
        select(row);
}

void VContainer::endGesture() {
    gesture_ = {};
    sampling_.stop();
    if (stage())
        stage()->off(PointerEvent::UP, this, &VContainer::onRelease, CAPTURE);
}

void VContainer::select(const Ptr<ItemRenderer>& row) {
    dispatch(ListItemEvent(ListItemEvent::ITEM_SELECTED, row));
    // A listener may have cleared the list.
    if (!hasChild(row))
        return;
    // The former row goes up before the new one goes down, so a row chosen twice ends down.
    if (const auto former = std::exchange(selected_, row).lock())
        former->upState();
    row->downState();
}

void VContainer::scroll(double y) {
    // Holds the container alive, as a listener called by `announce` may drop the last other
    // reference to it.
    const auto self = share(this);
    moveTo(announce(y, dragLimit()));
}

void VContainer::scrollTo(double step) {
    moveTo(std::clamp(offset() + step, 0.0, dragLimit()));
}

void VContainer::scrollToItem(int row) {
    scroll((row - 1) * PITCH);
}

void VContainer::scrollUp() {
    stepScroll(-PITCH);
}

void VContainer::scrollDown() {
    stepScroll(PITCH);
}

void VContainer::fling(double distance) {
    animate(distance, FLING_SECONDS, [this](double y) {
        // The tween may run past an end; it is stopped there and the window is clamped onto the
        // end.
        if (y <= 0 || y >= dragLimit())
            stopAnimation();
        moveTo(std::clamp(y, 0.0, dragLimit()));
    });
    // Must follow `animate`, whose `stopAnimation` resets the flag.
    animationIsFling_ = true;
}

void VContainer::stepScroll(double distance) {
    animate(distance, STEP_SECONDS, [this](double y) {
        // Stopped before the event is sent, so a glide that a listener starts in answer is not
        // stopped here.
        if (y <= 0 || y >= stepLimit())
            stopAnimation();
        moveTo(announce(y, stepLimit()));
    });
}

void VContainer::animate(double distance, double seconds, std::function<void(double)> step) {
    stopAnimation();
    if (disposed_)
        return;
    const double from = offset();
    // A frame that comes before any time has passed must not take the starting point for an end reached.
    const auto onceUnderWay = [from, step = std::move(step)](double y) {
        if (y != from)
            step(y);
    };
    animation_ =
        Tween::start(this, {.from = from, .to = from + distance, .seconds = seconds, .step = onceUnderWay});
}

void VContainer::stopAnimation() {
    animation_.stop();
    animationIsFling_ = false;
}

double VContainer::stepLimit() const {
    return std::max(0.0, totalHeight() - window_.height());
}

double VContainer::dragLimit() const {
    // Ten rows in a window of 200 give a `stepLimit` of 249 and a `dragLimit` of 246. Lists that
    // fit the window give 0 for both.
    return std::max(0.0, stepLimit() - BOTTOM_MARGIN);
}

double VContainer::announce(double y, double limit) {
    // The top is tested first, so a list that cannot scroll reports the top for a `y` of 0.
    dispatch(y <= 0 ? END_TOP : y >= limit ? END_BOTTOM : MOVE_SCROLL);
    // A listener may have cleared the list.
    return std::clamp(y, 0.0, std::min(limit, stepLimit()));
}

void VContainer::moveTo(double y) {
    if (const auto bar = bar_.lock())
        bar->setTrackerPos(rowCount_ == 0 ? 0 : y / totalHeight());
    moveWindow(y);
}

void VContainer::moveWindow(double y) {
    if (disposed_)
        return;
    setScrollRect(QRectF({0, y}, window_));
    // The rectangle lies in content coordinates and is drawn anew after each move, to stay over
    // the window.
    if (IS_DEBUG) {
        clearDrawing();
        fillRect(bounds(), 0, 0);
    }
}

}  // namespace ui
