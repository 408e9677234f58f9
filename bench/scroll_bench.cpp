// A frame of scrolling must cost the same however many rows lie outside the window: in a pick list, in the
// room list and in the carousel of player tiles.

#include <functional>
#include <limits>

#include <QPainter>

#include "bench.h"
#include "platform/display/stage.h"
#include "ui/list/tile_item_renderer.h"
#include "ui/list/ui_horizontal_tile_list.h"
#include "ui/list/ui_list.h"
#include "ui/list/ui_m_list.h"
#include "ui/scroll/ui_mobile_carousel.h"
#include "ui/scroll/ui_picker.h"

namespace {

using namespace ui;

constexpr QSize SCREEN(1920, 1080);
constexpr QSize DESIGN(800, 442);
constexpr double SCALE = static_cast<double>(SCREEN.width()) / DESIGN.width();
constexpr int ROUNDS = 15;
constexpr double PIXELS_PER_FRAME = 40;
constexpr int LONG = 5000;
constexpr int SHORT = 50;
constexpr double TARGET = 1.5;
constexpr int PICK_ROW_HEIGHT = 77;

/// A stage that shows one scrolling list, which a finger drags one way and back again, a frame at a time.
class Scene : StageHost {
public:
    /// `build` puts the list on the stage; the finger starts at `finger` and moves back along `step` for
    /// `frames` frames, then forward as far.
    Scene(const std::function<void(Stage&)>& build, QPointF finger, QPointF step, int frames)
        : finger_(finger), step_(step), framesEachWay_(frames) {
        build(*stage_);
        stage_->setHost(this);
        QPainter painter(&screen_);
        stage_->render(painter, screen_.rect());
    }

    double millisecondsPerFrame() {
        stage_->pressPointer(finger_);
        const double total = bench::nanosecondsOf([this] {
            for (int frame = 0; frame < 2 * framesEachWay_; ++frame)
                dragOneFrame(frame < framesEachWay_ ? -step_ : step_);
        });
        stage_->releasePointer(finger_);
        // Lets a fling or a page turn run out.
        Clock::advance(std::chrono::seconds(2));
        return total / (2 * framesEachWay_) / 1e6;
    }

private:
    void repaint(const QRect& area) override { damage_ += area; }

    void dragOneFrame(QPointF step) {
        finger_ += step;
        stage_->movePointer(finger_);
        Clock::advance(Clock::frameInterval());
        if (damage_.isEmpty())
            throw std::logic_error("The list has not scrolled");
        QPainter painter(&screen_);
        stage_->render(painter, std::exchange(damage_, {}));
    }

    QImage screen_{SCREEN, QImage::Format_RGB32};
    QRegion damage_;
    QPointF finger_;
    QPointF step_;
    int framesEachWay_;
    Ptr<Stage> stage_ = make<Stage>(SCREEN);
};

/// The pick list of cities, filling the screen and scrolled halfway.
Scene pickList(int rows) {
    const auto build = [rows](Stage& stage) {
        QList<Value> cities;
        for (int i = 0; i < rows; ++i)
            cities.push_back(ListItemRenderer::createItemDate(QString("City number %1").arg(1000 + i)));
        const auto list = make<UIMList>("itembg_mc", PICK_ROW_HEIGHT, DESIGN.width());
        list->setItemRenderer(rendererClass<CountryItemRenderer>);
        list->setItems(cities);
        const auto picker = stage.add<UIPicker>("picker", DESIGN.width(), DESIGN.height(), true, -3);
        picker->setScale(SCALE);
        picker->setContainer(list);
        picker->scrollTo(list->originalHeight() / 2, true);
    };
    return Scene(build, {600, 950}, {0, PIXELS_PER_FRAME}, 20);
}

/// One column of the lobby's room list, scrolled halfway.
Scene roomList(int rows) {
    const auto build = [rows](Stage& stage) {
        const auto list = stage.add<UIList>("rooms", 296, 222);
        list->setScale(SCALE);
        list->create();
        for (int i = 0; i < rows; ++i)
            list->addItem(Value::record({{"label", QString("Room number %1").arg(i)}}));
        const auto rowsView = list->part<VContainer>("container");
        rowsView->scroll(rowsView->totalHeight() / 2);
    };
    // The rows follow the finger in jumps of more than 24 design pixels: two steps a frame make sure of one.
    return Scene(build, {300, 500}, {0, 2 * PIXELS_PER_FRAME}, 6);
}

/// The players' tiles, two rows of seven columns a page, swiped sideways on the first page.
Scene tileCarousel(int tiles) {
    const auto build = [tiles](Stage& stage) {
        const auto list = make<UIHorizontalTileList>(2, 6);
        list->setItems(QList<Value>(tiles, Value::record({{"id", 1}})));
        const auto carousel = stage.add<UIMobileCarousel>("carousel", "tab_point_mc", 7, 5, 3, 10, SCALE);
        carousel->setScale(SCALE);
        carousel->setContainer(list);
    };
    return Scene(build, {1000, 150}, {PIXELS_PER_FRAME, 0}, 20);
}

bench::Result compare(const char* what, Scene (*scene)(int)) {
    Scene longList = scene(LONG);
    Scene shortList = scene(SHORT);
    double figure = std::numeric_limits<double>::max();
    double baseline = figure;
    for (int round = 0; round < ROUNDS; ++round) {
        figure = std::min(figure, longList.millisecondsPerFrame());
        baseline = std::min(baseline, shortList.millisecondsPerFrame());
    }
    return {what, "ms", figure, baseline, TARGET};
}

const bool added =
    bench::add([] { return compare("pick list frame, 5,000 rows against 50", pickList); }) &&
    bench::add([] { return compare("room list frame, 5,000 rows against 50", roomList); }) &&
    bench::add([] { return compare("tile carousel frame, 5,000 tiles against 50", tileCarousel); });

}  // namespace
