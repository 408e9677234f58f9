/*
 * Replaces one screen by another inside a shared container, with both moving the same way at once.
 * goTo looks up the factory for a name, releases this screen and hands the new one to unload. That
 * marks the old screen as left, lets load park and slide in the new one, and then slides the old
 * one out. left_ tells which child of the container counts as on display, so it has to be right
 * before another screen loads.
 */
#include "screens/base/base_view.h"

#include "core/config/app_config.h"
#include "core/fonts/font_decorator.h"
#include "core/log/mlogger.h"
#include "core/main/graphics_cache.h"
#include "platform/display/stage.h"

namespace screens {
namespace {

/// How far both screens move in a slide; nothing for a text that is no direction.
std::optional<QPointF> travelOf(const QString& direction) {
    const double width = AppConfig::appWidth;
    const double height = AppConfig::appHeight;
    // Y grows downwards, so "top" is a negative height. With a width of 800, "left" gives (-800,
    // 0).
    const std::pair<const char*, QPointF> travels[] = {{BaseView::MOVE_T, {0, -height}},
                                                       {BaseView::MOVE_D, {0, height}},
                                                       {BaseView::MOVE_L, {-width, 0}},
                                                       {BaseView::MOVE_R, {width, 0}}};
    for (const auto& [name, travel] : travels) {
        if (direction == name)
            return travel;
    }
    return std::nullopt;
}

}  // namespace

BaseView::BaseView(const Ptr<Container>& stageRef, const QString& direction) : stageRef(stageRef) {
    setDirection(direction);
}

void BaseView::init() {
    initFontDecorator();
    addFon();
}

void BaseView::initFontDecorator() {
    currentFontIndex = AppConfig::currentFontIndex;
    currentFont = FontDecorator::getFont(currentFontIndex);
}

void BaseView::addFon() {
    fon = make<Bitmap>(GraphicsCache::getBitmapData("startfon_mc"));
    fon->setName("fon");
    addChildAt(fon, 0);
}

void BaseView::addPanelView(const QString& title, const QString& view) {
    panelView = add<PanelView>("panelView", title, view);
}

QString BaseView::getCurrentFont(int index) {
    // The index is stored in the same step as the comparison. It starts at -1, so a first call
    // with 0 does fetch the font, replacing the one from initFontDecorator.
    if (std::exchange(lastFontIndex_, index) != index)
        currentFont = FontDecorator::getFont(index);
    return currentFont;
}

void BaseView::decorateField(const Ptr<TextField>& tfield, int fontIndex, int sharpness, double thickness) {
    FontDecorator::getInstance()->decorate(tfield, getCurrentFont(fontIndex), sharpness, thickness);
}

// The start lies opposite to the travel: at a width of 800, "left" travels by -800, so the screen
// waits at x = 800 and slides to 0.
void BaseView::setDirection(const QString& direction) {
    direction_ = direction;
    // Both coordinates, because a kept screen may have left along the other axis.
    if (const auto travel = travelOf(direction))
        setPosition(-travel->x(), -travel->y());
}

bool BaseView::goTo(const QString& name, const QString& direction, const Value& data) {
    // A kept screen may still navigate after it has left, because it goes on working off the
    // display.
    if (left_ && !isKept())
        return false;
    const Navigation::Factory create = Navigation::find(name);
    if (!create) {
        MLogger::log(this, "There is no screen named " + name);
        return false;
    }

    // Holds a reference until the call returns, so that releasing or replacing this screen cannot
    // delete it while its own code runs.
    const auto self = share(this);
    destroy();
    unload(create({stageRef.lock(), direction, className(), data}), direction);
    return true;
}

Ptr<BaseView> BaseView::screenOnDisplay() const {
    if (const auto container = stageRef.lock()) {
        for (const auto& child : container->children()) {
            // Screens still sliding out are children too; left_ rules them out.
            if (auto screen = as<BaseView>(child); screen && !screen->left_)
                return screen;
        }
    }
    return nullptr;
}

void BaseView::unload(Ptr<BaseView> loadView, const QString& direction, bool /*cache*/) {
    const Ptr<BaseView> leaving = screenOnDisplay();
    // When the screen asked for is already the one on display, it is neither released nor slid
    // out, just loaded again.
    if (leaving && leaving != loadView) {
        if (leaving.get() != this)
            leaving->destroy();
        if (leaving->stage())
            leaving->stage()->setFocus(nullptr);
        // Marked before the next screen arrives, which may at once move on to a third.
        leaving->left_ = true;
    }
    if (loadView) {
        loadNext = loadView;
        loadView->load(direction);
    }
    // Loading may have brought this very screen back, and load clears left_. Sliding it out then
    // would remove the screen the user should see.
    if (leaving && leaving->left_)
        leaving->slideOut(direction);
}

void BaseView::load(const QString& direction) {
    const auto container = stageRef.lock();
    if (!container)
        return;
    left_ = false;
    // Undoes what slideOut did to a kept screen, which would otherwise come back deaf to taps.
    setPointerChildren(true);
    setDirection(direction);
    slideTo({0, 0}, &BaseView::onCompleteLoadedAnimationHandler);
    container->addChild(share(this));
}

void BaseView::slideOut(const QString& direction) {
    setPointerChildren(false);
    Clock::setFrameRate(AppConfig::HIGH_RATE);
    // An unknown direction falls back to down, which travelOf has in its table, so the dereference
    // holds.
    slideTo(travelOf(direction).value_or(*travelOf(MOVE_D)), &BaseView::onCompleteAnimationHandler);
}

void BaseView::slideTo(QPointF target, void (BaseView::*done)()) {
    // The start is the position at this moment, so a slide interrupted halfway continues from
    // there. From 800 to 0, a progress of 0.25 gives 600.
    const auto step = [this, start = position(), target](double progress) {
        // Whole pixels keep text steady and let pictures be copied as they are.
        const QPoint place = (start + (target - start) * progress).toPoint();
        setPosition(place.x(), place.y());
    };
    // Without this, a screen brought back during its slide out could still be removed by the old
    // slide's done handler.
    slide_.stop();
    slide_ = Tween::start(this, {.seconds = ANIM_TIME, .step = step, .done = {this, done}});
}

void BaseView::onCompleteAnimationHandler() {
    Clock::setFrameRate(AppConfig::LOW_RATE);
    removeFromParent();
}

void BaseView::onCompleteLoadedAnimationHandler() {
    reload();
}

}  // namespace screens
