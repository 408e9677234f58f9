// A thin vertical track with a draggable tracker: it shows where a list stands and reports where it should
// go.
#pragma once

#include <functional>

#include "platform/display/container.h"
#include "platform/time/timer.h"
#include "ui/prelude.h"

namespace ui {

/// A bar serves once: it gets its tracker on the stage, and is disposed for good when it leaves.
class ScrollBar : public Container {
public:
    /// Makes a bar of the given height; the form in which an owner is told which class of bar to use.
    using Factory = std::function<Ptr<ScrollBar>(double)>;

    /// Sent on each frame of a drag that has changed `currentRatio`.
    static constexpr auto UPDATE_POS = "UpdatePos";

    // The style is shared by all bars of the process, and read whenever one draws.
    static inline double trackBarWith = 1;
    static inline double trackerWith = 8;
    static inline double trackerMinHeight = 20;
    static inline Rgb scrollBarColor = 0xF79234;
    /// Restores the initial sizes and makes the colour white.
    static void resetConfig();

    explicit ScrollBar(double h = 0) : originHeight_(h) {}

    double width() const override;
    /// Null until the bar is on the stage, and again once it is disposed.
    const Ptr<Container>& tracker() const { return tracker_; }
    /// How far down its range the tracker was at the last frame of a drag; 0 if it has no room to move.
    double currentRatio() const { return currentRatio_; }

    /// Sizes the tracker; `ratio` is the viewport's height over the content's.
    void updateTracker(double ratio);
    /// Places the tracker without an event; `ratio` is the scroll position over the content's height.
    void setTrackerPos(double ratio);

    void dispose();

protected:
    void init() override;

private:
    void createTracker();
    void drawTracker();
    void beginDrag();
    void reportDrag();
    void endDrag();

    double originHeight_;
    double trackerHeight_ = 30;
    /// The range of a drag, in whole pixels.
    uint32_t percentTrackerHeight_ = 0;
    double currentRatio_ = 0;
    Ptr<Container> tracker_;
    Timer dragFrames_;
};

}  // namespace ui
