// A column of rows behind a window, which the finger drags and flings, and in which a tap selects a row.
#pragma once

#include "platform/time/timer.h"
#include "platform/time/tween.h"
#include "ui/list/list_events.h"
#include "ui/scroll/scroll_bar.h"

namespace ui {

/// Scrolling moves the window and never the rows. A container serves once: it is disposed when it leaves
/// the stage.
class VContainer : public Container {
public:
    using RowClass = std::function<Ptr<ItemRenderer>(const RendererArguments&)>;

    static constexpr int GAP = 1;
    /// Keeps a transparent rectangle over the window, so that presses do not reach what lies behind it.
    static constexpr bool IS_DEBUG = true;
    static constexpr auto ADDED_ITEM = "addedItem";
    /// Sent by `scroll` and the step scroll, before the offset changes; not by a drag or a fling.
    static constexpr auto END_TOP = "end_top";
    static constexpr auto END_BOTTOM = "end_bottom";
    static constexpr auto MOVE_SCROLL = "move_scroll";

    VContainer(double width, double height) : window_(width, height) {}

    double width() const override { return window_.width(); }
    double height() const override { return window_.height(); }
    double totalHeight() const;
    /// The content's y at the top of the window.
    double offset() const { return scrollRect() ? scrollRect()->y() : 0; }

    void setItemRendererClass(RowClass rowClass) { rowClass_ = std::move(rowClass); }
    /// Follows the bar and shows it while the rows overflow; null detaches it.
    void setScrollBar(const Ptr<ScrollBar>& bar);

    const std::vector<Ptr<ItemRenderer>>& items() const { return items_; }
    void addItem(const Value& record);
    void clearContainer();
    void dispose();

    void scroll(double y);
    /// Scrolls by `step`, without an event.
    void scrollTo(double step);
    /// Rows count from 1.
    void scrollToItem(int row);
    /// Glide by one row.
    void scrollUp();
    void scrollDown();

protected:
    void init() override;
    void stagePresenceChanged(bool present) override;

private:
    struct Gesture {
        Weak<ItemRenderer> row;
        /// In content coordinates.
        double pressY = 0;
        /// How far the pointer was above the pressed point at the last frame.
        int difference = 0;
        /// The gesture has scrolled, or has stopped a fling; either way it is no tap.
        bool spent = false;
    };

    void onAdded(Event& event);
    void updateBar();
    void followBar();

    void onPress(Event& event);
    void samplePointer();
    void onRelease(Event& event);
    void endGesture();
    void select(const Ptr<ItemRenderer>& row);

    void fling(double distance);
    void stepScroll(double distance);
    void animate(double distance, double seconds, std::function<void(double)> step);
    void stopAnimation();

    /// Where the step scroll ends, and where everything else does.
    double stepLimit() const;
    double dragLimit() const;
    /// Clamps `y` to [0, limit] and tells listeners whether that is an end.
    double announce(double y, double limit);
    void moveTo(double y);
    void moveWindow(double y);

    QSizeF window_;
    RowClass rowClass_ = rendererClass<ItemRenderer>;
    std::vector<Ptr<ItemRenderer>> items_;
    int rowCount_ = 0;
    Weak<ItemRenderer> selected_;
    Weak<ScrollBar> bar_;

    Gesture gesture_;
    Timer sampling_;
    Tween animation_;
    bool animationIsFling_ = false;
    bool disposed_ = false;
};

}  // namespace ui
