/*
 * Shows part of a list by moving a scroll rectangle over it; the position is kept in the list's
 * node alone. Positions run from 0 to `maxScrollHeight_`, which setContainer derives from the
 * list's height, and they are clamped before the list or the tracker moves. scrollTo announces a
 * move before making it, while place moves silently. glide feeds tweened positions to the step it
 * is given, which does the moving.
 */
#include "ui/scroll/ui_scroll_pane.h"

#include <algorithm>

#include "platform/base/numbers.h"

namespace ui {
namespace {

constexpr double STEP_SECONDS = 0.1;

}  // namespace

UIScrollPane::UIScrollPane(double w, double h, int shiftX, bool showScrollBar, double scale)
    : originW_(toUint32(std::max(0.0, w))),
      originH_(toUint32(std::max(0.0, h))),
      sh_(shiftX),
      showScrollBar_(showScrollBar),
      scale_(scale) {}

void UIScrollPane::setContainer(Ptr<IList> list) {
    // A glide still running would move the new list.
    animation_.stop();
    removeScrollBar();
    if (container_)
        removeChild(container_->displayObject());
    container_ = std::move(list);
    if (!container_)
        return;

    // A list without rows reports a height of minus one gap.
    containerHeight_ = toUint32(std::max(0.0, container_->originalHeight()));
    // A list of 500 in a window of 300 scrolls by 200. One of 200 gives 0, where a plain unsigned
    // subtraction would wrap around.
    maxScrollHeight_ = containerHeight_ - std::min(containerHeight_, originH_);

    const Ptr<Node> node = container_->displayObject();
    node->setScrollRect({});  // Or a list that was shown before would report the width of its old window.
    node->setScrollRect(QRectF(0, 0, node->width(), originH_));
    addChild(node);
    if (showScrollBar_)
        buildScrollBar();
}

void UIScrollPane::setScrollBarClass(ScrollBar::Factory barClass) {
    if (!barClass)
        return;
    scrollBarClass_ = std::move(barClass);
    buildScrollBar();
}

void UIScrollPane::scrollTo(double y, bool updateScroll) {
    if (!container_)
        return;
    // A listener may drop the last other reference to the pane.
    const auto self = share(this);
    const double target = clamped(y);
    // With a range of 200, 80 is a plain move, while 250 announces the bottom and stops at 200.
    // NaN fails `y > 0` and counts as the top.
    const char* end = !(y > 0) ? END_TOP : y >= maxScrollHeight_ ? END_BOTTOM : nullptr;
    if (end)
        dispatch(end);
    if (updateScroll)
        moveTracker(target);
    if (!end)
        dispatch(MOVE_SCROLL);
    moveWindow(target);
}

void UIScrollPane::destroy() {
    const Ptr<IList> list = container_;
    // Named with its class so that no subclass's override runs here.
    UIScrollPane::setContainer(nullptr);
    if (list) {
        list->displayObject()->setScrollRect({});
        list->destroy();
    }
}

double UIScrollPane::scrollY() const {
    return container_ ? container_->displayObject()->scrollRect().value_or(QRectF()).y() : 0;
}

void UIScrollPane::place(double y) {
    moveTracker(clamped(y));
    moveWindow(clamped(y));
}

Tween UIScrollPane::glide(double distance, double seconds, std::function<void(double)> step) {
    const double from = scrollY();
    const auto stepUpToAnEnd = [this, from, step = std::move(step)](double y) {
        // A frame in the very instant of the start must not take the end it leaves for one it has reached.
        if (y == from)
            return;
        // From 150 in a range of 200, a glide by 120 aims at 270. The first frame at 200 or more
        // ends it, but still takes its step, so the list can reach the end.
        if (y <= 0 || y >= maxScrollHeight_)
            animation_.stop();
        step(y);
    };
    animation_.stop();
    animation_ =
        Tween::start(this, {.from = from, .to = from + distance, .seconds = seconds, .step = stepUpToAnEnd});
    return animation_;
}

void UIScrollPane::buildScrollBar() {
    removeScrollBar();
    if (!container_)
        return;
    const Ptr<Node> node = container_->displayObject();
    scrollBar_ = scrollBarClass_(originH_ * scale_);
    scrollBar_->setName("scrollBar");
    scrollBar_->on(ScrollBar::UPDATE_POS, this, &UIScrollPane::followScrollBar);
    scrollBar_->setPosition(node->x() + node->width() + sh_, node->y());
    scrollBar_->setVisible(containerHeight_ > originH_);
    // A visible bar means a list taller than the window, so the divisor is above 0.
    if (scrollBar_->visible())
        scrollBar_->updateTracker(static_cast<double>(originH_) / containerHeight_);
    addChild(scrollBar_);
}

void UIScrollPane::removeScrollBar() {
    if (const auto bar = std::exchange(scrollBar_, nullptr)) {
        bar->off(this);
        removeChild(bar);
    }
}

void UIScrollPane::followScrollBar() {
    scrollTo(maxScrollHeight_ * scrollBar_->currentRatio());
}

void UIScrollPane::scrollByRows(int rows) {
    if (container_)
        glide(rows * static_cast<double>(container_->itemHeight()), STEP_SECONDS,
              [this](double y) { scrollTo(y, true); });
}

double UIScrollPane::clamped(double y) const {
    return y > 0 ? std::min<double>(y, maxScrollHeight_) : 0;
}

void UIScrollPane::moveTracker(double y) {
    // Measured against the whole list: at the end of a list of 500 in a window of 300 this is 200
    // / 500 = 0.4.
    if (scrollBar_ && containerHeight_)
        scrollBar_->setTrackerPos(y / containerHeight_);
}

void UIScrollPane::moveWindow(double y) {
    if (!container_)  // A listener may have destroyed the pane.
        return;
    const Ptr<Node> node = container_->displayObject();
    if (auto window = node->scrollRect()) {
        window->moveTop(y);
        node->setScrollRect(window);
    }
}

}  // namespace ui
