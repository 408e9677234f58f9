// The scroll pane for fingers: the list follows a drag, and a quick release flings it.
#pragma once

#include "ui/scroll/ui_scroll_pane.h"

namespace ui {

/// It drags only while it shows its scroll bar; otherwise presses are left to the list.
class UIPicker : public UIScrollPane {
public:
    /// A release flings when the last frame has moved the pointer further than this.
    static constexpr int minTap = 24;

    UIPicker(double w, double h, bool showScrollBar = false, int shiftX = 16, double scale = 1)
        : UIScrollPane(w, h, shiftX, showScrollBar, scale) {}

    void setContainer(Ptr<IList> list) override;

    double getConstraintHeight() const { return originH(); }
    double getAutoHeight() const;
    /// Ends the press as a release over nothing would.
    void hide() { endPress(nullptr); }

    void destroy() override;

protected:
    void init() override;

private:
    void watchReleases();
    void stopWatchingReleases();

    void onPress(Event& event);
    void pressItemAgain();
    void trackPointer();
    void onRelease(Event& event);
    void endPress(const Ptr<IInteractiveItemRenderer>& row);
    void resetGesture();

    /// The pressed row, until the pointer moves too fast for a tap.
    Weak<IInteractiveItemRenderer> item_;
    /// The movement in the last frame of this press, positive upward.
    int delta_ = 0;
    double startYPos_ = 0;
    /// The press has become a drag, so its release must not select a row.
    bool prevent_ = false;
    bool allowClick_ = false;
    Timer timeOut_;
    Timer tracking_;
    Tween fling_;
};

}  // namespace ui
