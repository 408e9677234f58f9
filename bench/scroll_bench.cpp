// A frame of scrolling must cost the same however many rows lie outside the window: in a pick list, in the
// room list and in the carousel of player tiles.

#include <functional>
#include <limits>
#include <stdexcept>

#include "bench.h"
#include "scene.h"
#include "ui/list/ui_list.h"

namespace {

using namespace ui;
using bench::SCALE;

constexpr int ROUNDS = 15;
constexpr double PIXELS_PER_FRAME = 40;
constexpr int LONG = 5000;
constexpr int SHORT = 50;
constexpr double TARGET = 1.5;

/// A screen that shows one scrolling list, which a finger drags one way and back again, a frame at a time.
class Scene {
public:
    /// `build` puts the list on the stage; the finger starts at `finger` and moves back along `step` for
    /// `frames` frames, then forward as far.
    Scene(const std::function<void(Stage&)>& build, QPointF finger, QPointF step, int frames)
        : screen_(build), finger_(finger), step_(step), framesEachWay_(frames) {}

    double millisecondsPerFrame() {
        Stage& stage = screen_.stage();
        stage.pressPointer(finger_);
        const double total = bench::nanosecondsOf([this] {
            for (int frame = 0; frame < 2 * framesEachWay_; ++frame)
                dragOneFrame(frame < framesEachWay_ ? -step_ : step_);
        });
        stage.releasePointer(finger_);
        // Lets a fling or a page turn run out.
        Clock::advance(std::chrono::seconds(2));
        return total / (2 * framesEachWay_) / 1e6;
    }

private:
    void dragOneFrame(QPointF step) {
        finger_ += step;
        screen_.stage().movePointer(finger_);
        Clock::advance(Clock::frameInterval());
        if (!screen_.hasChanges())
            throw std::logic_error("The list has not scrolled");
        screen_.paintChanges();
    }

    bench::Screen screen_;
    QPointF finger_;
    QPointF step_;
    int framesEachWay_;
};

/// The pick list of cities, filling the screen and scrolled halfway.
Scene pickList(int rows) {
    return Scene([rows](Stage& stage) { bench::addPickList(stage, rows); }, {600, 950}, {0, PIXELS_PER_FRAME},
                 20);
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
    return Scene([tiles](Stage& stage) { bench::addTileCarousel(stage, tiles); }, {1000, 150},
                 {PIXELS_PER_FRAME, 0}, 20);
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
    bench::add("scroll", [] { return compare("pick list frame, 5,000 rows against 50", pickList); }) &&
    bench::add("scroll", [] { return compare("room list frame, 5,000 rows against 50", roomList); }) &&
    bench::add("scroll", [] { return compare("tile carousel frame, 5,000 tiles against 50", tileCarousel); });

}  // namespace
