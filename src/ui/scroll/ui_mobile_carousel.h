// The carousel for fingers: the list follows a swipe, a long one turns the page, and only a tap reaches a
// tile.
#pragma once

#include <cmath>

#include "ui/scroll/ui_carousel.h"

namespace ui {

class UIMobileCarousel : public UICarousel {
public:
    /// Bubbles, at the first move of each gesture.
    static constexpr auto MOVED = "moved";

    /// The dots stand `navGap` apart and `navOffset` below the page. `scaleFactor` is the number of stage
    /// pixels to one of the carousel's; one that is not above 0 is taken as 1, since no swipe could be
    /// measured by it.
    explicit UIMobileCarousel(QString classItem, uint32_t cols = 3, uint32_t padding = 0, uint32_t navGap = 3,
                              uint32_t navOffset = 10, double scaleFactor = 1)
        : UICarousel(std::move(classItem), cols, padding),
          navGap_(navGap),
          navOffset_(navOffset),
          scaleFactor_(usableScale(scaleFactor)) {}

    /// For an owner that learns the scale of the carousel's surroundings only once it has laid them out.
    void setScaleFactor(double scaleFactor) { scaleFactor_ = usableScale(scaleFactor); }

    void setContainer(Ptr<IList> list) override;
    /// Counts the pages again after the list's items have changed, and shows the first at once. The page
    /// keeps its size, unless the list has had no tile to measure it by.
    void updateCarousel();

    void destroy() override;

protected:
    double roundPages(double pages) const override;
    double dotGap() const override { return navGap_; }
    QPointF dotsPosition(double dotsWidth) const override;
    void showDot(const Ptr<Node>& dot, bool active) const override;

private:
    static double usableScale(double scale) { return scale > 0 && std::isfinite(scale) ? scale : 1; }

    void onPress(PointerEvent& event);
    void onMove(PointerEvent& event);
    void onRelease();
    void filterTap(Event& event);
    void endGesture();
    /// Where a drag on this page starts from: the page's place without the gaps before it.
    double dragOrigin() const { return static_cast<double>(page()) * originW(); }

    uint32_t navGap_;
    uint32_t navOffset_;
    double scaleFactor_;
    bool measuredWithTiles_ = false;

    /// Set while a press is under way: the stage that will report its release.
    Weak<Stage> pressedOn_;
    /// Where the press was and how far the pointer has gone from it, in stage pixels.
    int startX_ = 0;
    uint32_t difference_ = 0;
    /// The scroll position that the finger holds the list at.
    int posX_ = 0;
    bool dispatched_ = false;
    /// Whether the next tap may reach a tile.
    bool clicked_ = false;
};

}  // namespace ui
