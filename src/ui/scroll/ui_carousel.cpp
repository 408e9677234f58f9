/*
 * Shows one page of a list by moving the list's scroll rectangle, with a row of dots for the
 * pages. A new list is measured first, then its pages are counted and the dots built, which
 * returns to page 0. Turning a page changes `page_` and the dots at once, and the window slides
 * after them. Every move passes through `moveWindow`, which also tells the list what area to keep.
 */
#include "ui/scroll/ui_carousel.h"

#include <algorithm>

#include "platform/base/numbers.h"
#include "platform/symbols/library.h"
#include "ui/base/half.h"

namespace ui {
namespace {

constexpr double SLIDE_SECONDS = 0.5;
constexpr double DOT_GAP = 3;
constexpr double DOTS_OFFSET = 10;
constexpr double INACTIVE_ALPHA = 0.5;

}  // namespace

void UICarousel::init() {
    // Checked early, so a wrong symbol fails here and not when the first dots are built.
    if (!Library::has(tabClass_))
        throw std::runtime_error(("No such symbol for a carousel's dots: " + tabClass_).toStdString());
    tabContainer_->setName("tabContainer");
}

void UICarousel::setContainer(Ptr<IList> list) {
    // Comes before the exchange, so that a running slide is stopped and the old list is set back
    // to its start.
    clearNavigationTab();
    page_ = pagesCount_ = 0;
    if (container_)
        removeChild(container_->displayObject());
    container_ = std::move(list);
    if (!container_)
        return;

    if (const auto node = as<Container>(container_->displayObject()))
        node->setPointerChildren(true);
    addChild(container_->displayObject());
    measurePage();
    recountPages();
}

void UICarousel::moveNext() {
    // Adding to the left side keeps this right with no pages: 1 < 0 fails, and nothing turns.
    if (page_ + 1 < pagesCount_)
        turnTo(page_ + 1);
}

void UICarousel::movePrev() {
    if (page_ > 0)
        turnTo(page_ - 1);
}

void UICarousel::draw() {
    clearDrawing();
    if (container_)
        fillRect(
            {0, 0, originW_ * container_->displayObject()->scaleX() + padding_, originH_ + 2.0 * padding_}, 0,
            0);
}

void UICarousel::initNavigationTab() {
    clearNavigationTab();
    page_ = 0;
    if (!container_)
        return;

    double x = 0;
    for (uint32_t i = 0; i < pagesCount_; ++i) {
        const auto dot = Library::create(tabClass_);
        showDot(dot, false);
        dot->setX(x);
        tabContainer_->addChild(dot);
        x += dot->width() + dotGap();
    }
    // The dots are centred by their joint width, so they must all be in place before this.
    const QPointF position = dotsPosition(tabContainer_->width());
    tabContainer_->setPosition(position.x(), position.y());
    addChild(tabContainer_);
    setActivePoint();
}

void UICarousel::clearNavigationTab() {
    holdAt(0);
    tabContainer_->removeChildren();
}

void UICarousel::resetPoints() {
    for (const auto& dot : tabContainer_->children())
        showDot(dot, false);
}

void UICarousel::setActivePoint(uint32_t pos) {
    const auto& dots = tabContainer_->children();
    // Positions count from 1, so page 0 lights dot 1; a position without a dot is ignored.
    if (pos > 0 && pos <= dots.size())
        showDot(dots[pos - 1], true);
}

void UICarousel::destroy() {
    const Ptr<IList> list = container_;
    // Names the class, so an override in a subclass is not run here. `list` keeps the list alive
    // for the steps below.
    UICarousel::setContainer(nullptr);
    if (list) {
        // Letting the list go has left a window on it, which is taken off here.
        list->displayObject()->setScrollRect({});
        if (const auto node = as<Container>(list->displayObject()))
            node->setPointerChildren(false);
        list->destroy();
    }
    removeChild(tabContainer_);
    clearDrawing();
    tabClass_.clear();
    padding_ = cols_ = 0;
}

double UICarousel::roundPages(double pages) const {
    // A last page that is not full does not count: 2.4 pages become 2.
    return std::floor(pages);
}

double UICarousel::dotGap() const {
    return DOT_GAP;
}

QPointF UICarousel::dotsPosition(double dotsWidth) const {
    return QPointF(half(originW_ - dotsWidth - container_->gap()), originH_ + DOTS_OFFSET);
}

void UICarousel::showDot(const Ptr<Node>& dot, bool active) const {
    dot->setAlpha(active ? 1 : INACTIVE_ALPHA);
}

// Here and below, the list is measured without its window, which would stand in for its size.
void UICarousel::measurePage() {
    const Ptr<Node> node = container_->displayObject();
    node->setScrollRect({});
    originH_ = toUint32(node->height() + 2);
    // The item width includes a gap, and the last column's is taken off: 5 columns of 102 with a
    // gap of 2 make a page of 508. With no columns the result would be negative, hence the floor
    // of 0.
    originW_ =
        toUint32(std::max(0.0, static_cast<double>(container_->itemWidth()) * cols_ - container_->gap()));
    draw();
}

// Pages stand a gap apart, and so do the list's columns: a page and its gap make one step, and the list
// with a gap after its last column is a whole number of columns' steps.
void UICarousel::recountPages() {
    const Ptr<Node> node = container_->displayObject();
    node->setScrollRect({});
    const double listWidth = node->width();
    const double gap = container_->gap();
    // With pages of 508 and a gap of 2, ten columns are 1018 wide, and 1020 / 510 gives 2 pages. A
    // page without width or an empty list gives none.
    pagesCount_ = originW_ && listWidth > 0 ? toUint32(roundPages((listWidth + gap) / (originW_ + gap))) : 0;
    // Also puts back the window removed above, through `holdAt`.
    initNavigationTab();
}

void UICarousel::holdAt(double position) {
    // A slide still running would move the window away again on its next step.
    animation_.stop();
    moveWindow(position);
}

void UICarousel::slideToPage() {
    if (!container_)
        return;
    animation_.stop();
    // Starts from where the window stands, so a turn during a slide goes on without a jump. The
    // window's x lies `padding_` before the position, so that is added back.
    animation_ = Tween::start(this, {.from = container_->displayObject()->bounds().x() + padding_,
                                     .to = page_ * (static_cast<double>(originW_) + container_->gap()),
                                     .seconds = SLIDE_SECONDS,
                                     .easing = QEasingCurve::OutQuart,
                                     .step = [this](double position) { moveWindow(position); }});
}

void UICarousel::turnTo(uint32_t page) {
    page_ = page;
    resetPoints();
    setActivePoint(page_ + 1);
    slideToPage();
}

void UICarousel::moveWindow(double position) {
    const double padding = padding_;
    if (!container_)
        return;
    const QRectF window(position - padding, -padding, originW_ + padding, originH_ + 2 * padding);
    // At position 510, with a page of 508 and a padding of 10, the window spans x from 500 to
    // 1018.
    container_->displayObject()->setScrollRect(window);
    // The pages on either side are ready before a swipe or a slide brings them in.
    const double page = originW_ + container_->gap();
    // With the same numbers and a gap of 2 the kept area runs from -10 to 1528.
    container_->keepOnly(window.adjusted(-page, 0, page, 0));
}

}  // namespace ui
