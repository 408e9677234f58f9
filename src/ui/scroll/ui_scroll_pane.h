// A window on a tall list, with a scroll bar beside it.
#pragma once

#include "platform/time/tween.h"
#include "ui/scroll/iscroll_pane.h"
#include "ui/scroll/scroll_bar.h"

namespace ui {

class UIScrollPane : public Container, public IScrollPane, public IDisplayable {
public:
    // One of these precedes each move, so that listeners still see the old position.
    static constexpr auto END_TOP = "endTop";
    static constexpr auto END_BOTTOM = "endBottom";
    static constexpr auto MOVE_SCROLL = "moveScroll";

    /// `shiftX` leads from the list's right edge to the bar; `scale` stretches the bar.
    UIScrollPane(double w, double h, int shiftX = 22, bool showScrollBar = true, double scale = 1);

    uint32_t originW() const { return originW_; }
    uint32_t originH() const { return originH_; }
    void setOriginW(uint32_t width) { originW_ = width; }
    void setOriginH(uint32_t height) { originH_ = height; }

    const Ptr<IList>& container() const override { return container_; }
    /// Measures the list and shows its top. The former list is taken out, but not destroyed.
    void setContainer(Ptr<IList> list) override;
    /// Builds the bar anew, even on a pane that was made without one.
    void setScrollBarClass(ScrollBar::Factory barClass);

    /// Glide by one row.
    void scrollUp() override { scrollByRows(-1); }
    void scrollDown() override { scrollByRows(1); }
    void scrollTo(double y, bool updateScroll = false) override;

    /// Destroys the list too.
    void destroy() override;

protected:
    double scale() const { return scale_; }
    bool showsScrollBar() const { return scrollBar_ && scrollBar_->visible(); }

    double scrollY() const;
    /// Moves the list and the tracker as far toward `y` as the ends allow, without an event.
    void place(double y);
    /// Tweens the position by `distance`, in place of any glide under way. It ends early at either end.
    Tween glide(double distance, double seconds, std::function<void(double)> step);

private:
    void buildScrollBar();
    void removeScrollBar();
    void followScrollBar();
    void scrollByRows(int rows);
    double clamped(double y) const;
    void moveTracker(double y);
    void moveWindow(double y);

    uint32_t originW_;
    uint32_t originH_;
    int sh_;
    bool showScrollBar_;
    double scale_;
    uint32_t containerHeight_ = 0;
    uint32_t maxScrollHeight_ = 0;

    ScrollBar::Factory scrollBarClass_ = make<ScrollBar, double>;
    Ptr<IList> container_;
    Ptr<ScrollBar> scrollBar_;
    Tween animation_;
};

}  // namespace ui
