// The base of every screen: its background, its font, and the slide by which one screen replaces another.
#pragma once

#include "platform/display/bitmap.h"
#include "platform/text/text_field.h"
#include "platform/time/tween.h"
#include "screens/base/navigation.h"
#include "screens/base/panel_view.h"

namespace screens {

/// However fast screens follow each other, exactly one remains when the slides have ended.
class BaseView : public Container {
public:
    static constexpr double ANIM_TIME = 0.5;
    /// A direction names the way in which both screens move.
    static constexpr auto MOVE_L = "left";
    static constexpr auto MOVE_R = "right";
    static constexpr auto MOVE_T = "top";
    static constexpr auto MOVE_D = "down";

    explicit BaseView(const Ptr<Container>& stageRef, const QString& direction = {});

    const QString& direction() const { return direction_; }
    /// Parks the screen where a slide in this direction starts. Any other text leaves it in place.
    void setDirection(const QString& direction);

    /// Slides `loadView` in and the screen on display out. That is this screen, unless this is a kept one
    /// off the display; the screen on display is then released first. `cache` changes nothing: the screens
    /// that go back to a kept screen pass true.
    void unload(Ptr<BaseView> loadView = {}, const QString& direction = MOVE_D, bool cache = true);
    void load(const QString& direction = MOVE_D);
    void onCompleteAnimationHandler();
    void onCompleteLoadedAnimationHandler();

    /// Releases the screen before it is left, so that no late reply, timer or tap acts on it.
    virtual void destroy() {}

    /// The container that holds the screens.
    Weak<Container> stageRef;
    Weak<BaseView> loadNext;
    /// Null on a screen without a top panel.
    Ptr<PanelView> panelView;

protected:
    void init() override;
    /// Runs when the screen has finished sliding in.
    virtual void reload() {}
    /// Whether the screen goes on working while another one is on display.
    virtual bool isKept() const { return false; }
    /// True from the start of the slide out until the screen is brought back, if it ever is.
    bool hasLeft() const { return left_; }

    /// The usual way out: releases this screen and slides to the one named (see `views`). It does nothing
    /// on a screen that has been left for good, nor for a name that no screen has; false then.
    bool goTo(const QString& name, const QString& direction, const Value& data = {});

    /// Puts the top panel over the children so far. `view` is the screen's `VIEW_NAME`.
    virtual void addPanelView(const QString& title, const QString& view);

    void initFontDecorator();
    void addFon();
    QString getCurrentFont(int index = 0);
    void decorateField(const Ptr<TextField>& tfield, int fontIndex = 0, int sharpness = 0,
                       double thickness = 0);

    Ptr<Bitmap> fon;
    QString currentFont;
    int currentFontIndex = 0;

private:
    Ptr<BaseView> screenOnDisplay() const;
    void slideOut(const QString& direction);
    void slideTo(QPointF target, void (BaseView::*done)());

    QString direction_;
    int lastFontIndex_ = -1;
    Tween slide_;
    bool left_ = false;
};

}  // namespace screens
