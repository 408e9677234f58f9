// The slowest frames of the moving things that a finger sets off, at 1920x1080: a screen sliding in over
// another, a flung list, a swiped carousel and the crop frame dragged over a photo. Each frame is what the
// window would do: the input of that frame, one step of the clock and the repaint of what changed. The
// 99th percentile of all those frames is held against a blit of a whole screen of translucent pixels.

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <QPainter>

#include "bench.h"
#include "core/main/tirrasol.h"
#include "photo/crop_component.h"
#include "photo/crop_resize_control.h"
#include "platform/display/picture.h"
#include "platform/time/tween.h"
#include "scene.h"
#include "screens/base/base_view.h"

namespace {

using namespace ui;
using bench::SCALE;

constexpr int ROUNDS = 20;
constexpr int BLITS = 200;
constexpr double TARGET = 12;
/// Frames after the last input, at most, before a gesture must have come to rest.
constexpr int SETTLE_FRAMES = 240;

/// A screen whose frames are timed one by one.
class Frames {
public:
    explicit Frames(const std::function<void(Stage&)>& build) : screen_(build) {
        // Untimed, so that a build's own arrival is no part of the gesture.
        Clock::advance(std::chrono::seconds(5));
        screen_.paintChanges();
    }

    Stage& stage() { return screen_.stage(); }

    /// One frame: `input`, then the clock moves on by a frame, then the repaint.
    void frame(const std::function<void()>& input = [] {}) {
        times_.push_back(bench::nanosecondsOf([&] {
                             input();
                             Clock::advance(Clock::frameInterval());
                             screen_.paintChanges();
                         }) /
                         1e6);
    }

    /// Frames until nothing moves and nothing is left to paint. Throws if that does not come.
    void settle() {
        for (int frames = 0; Tween::anyRunning() || screen_.hasChanges(); ++frames) {
            if (frames == SETTLE_FRAMES)
                throw std::logic_error("The gesture does not come to rest");
            frame();
        }
    }

    double percentile99() {
        std::string slowest = "  slowest frames of " + std::to_string(times_.size()) + ", ms, in order:";
        for (size_t i = 0; i < times_.size(); ++i) {
            if (times_[i] > 3 * bench::median(times_))
                slowest += " #" + std::to_string(i) + "=" + std::to_string(std::lround(times_[i]));
        }
        std::fprintf(stderr, "%s\n", slowest.c_str());
        std::ranges::sort(times_);
        return times_[times_.size() * 99 / 100];
    }

private:
    bench::Screen screen_;
    std::vector<double> times_;
};

/// A finger that presses, moves by `step` each frame for `frames` frames, and lets go.
void swipe(Frames& frames, QPointF from, QPointF step, int moves) {
    QPointF finger = from;
    frames.frame([&] { frames.stage().pressPointer(finger); });
    for (int move = 0; move < moves; ++move)
        frames.frame([&] { frames.stage().movePointer(finger += step); });
    frames.frame([&] { frames.stage().releasePointer(finger); });
    frames.settle();
}

/// The sign-in screen and the registration form slide in over each other, one way and back.
void slides(Frames& frames) {
    using namespace screens;
    // As the client is once its session check has passed, for which this has no server: the splash has gone
    // and the screens come and go in their own container.
    const auto root = as<Container>(frames.stage().children().front());
    for (const char* splash : {"fon", "logo"})
        root->removeChild(root->childByName(splash));
    const auto screens = as<Container>(root->childByName("viewContainer"));
    const auto open = [&](const char* name, const char* direction) {
        return Navigation::find(name)({screens, direction, {}, {}});
    };
    Ptr<BaseView> shown = open(views::START, "");
    shown->load("");
    frames.settle();
    for (int round = 0; round < ROUNDS; ++round) {
        const bool forth = round % 2 == 0;
        const Ptr<BaseView> next = open(forth ? views::REGISTER : views::START, forth ? "left" : "right");
        frames.frame([&] { shown->unload(next, next->direction()); });
        frames.settle();
        shown = next;
    }
}

bench::Result slide() {
    // The client fills the stage at its own size, as in the window, and scales its screens itself.
    Frames frames([](Stage& stage) { stage.add<core::tirrasol>("root"); });
    slides(frames);
    return {"", "ms", frames.percentile99(), 0, TARGET};
}

bench::Result fling() {
    Frames frames([](Stage& stage) { bench::addPickList(stage, 500); });
    for (int round = 0; round < ROUNDS; ++round)
        swipe(frames, {960, 540}, {0, round % 2 == 0 ? -60.0 : 60.0}, 5);
    return {"", "ms", frames.percentile99(), 0, TARGET};
}

bench::Result carousel() {
    Frames frames([](Stage& stage) { bench::addTileCarousel(stage, 200); });
    for (int round = 0; round < ROUNDS; ++round)
        swipe(frames, {1000, 150}, {round % 2 == 0 ? -80.0 : 80.0, 0}, 6);
    return {"", "ms", frames.percentile99(), 0, TARGET};
}

bench::Result cropDrag() {
    Ptr<photo::CropComponent> tool;
    Frames frames([&](Stage& stage) {
        QImage photo = blankPicture({1600, 1200}, QColor(0x87171A));
        QPainter painter(&photo);
        painter.fillRect(400, 300, 800, 600, QColor(0xF79234));
        painter.end();
        tool = stage.add<photo::CropComponent>("crop_tool", photo, 108, 80, 580, 274);
        tool->setScale(SCALE);
        tool->setPosition(20 * SCALE, 66 * SCALE);
    });
    const auto control = tool->control();
    for (int round = 0; round < ROUNDS; ++round) {
        const QPointF grip = control->stageTransform().map(control->rect().center());
        const double way = round % 2 == 0 ? 1 : -1;
        swipe(frames, grip, {way * 12, way * 4}, 10);
    }
    tool->destroy();
    return {"", "ms", frames.percentile99(), 0, TARGET};
}

/// The median time of drawing a whole screen of translucent pixels over an opaque one.
double alphaBlitMilliseconds() {
    QImage screen(bench::SCREEN, QImage::Format_RGB32);
    screen.fill(QColor(0x18180C));
    QImage layer(bench::SCREEN, QImage::Format_ARGB32_Premultiplied);
    layer.fill(QColor(0xE2, 0x3F, 0x36, 0x80));
    std::vector<double> times(BLITS);
    std::ranges::generate(times, [&] {
        return bench::nanosecondsOf([&] {
                   QPainter painter(&screen);
                   painter.drawImage(0, 0, layer);
               }) /
               1e6;
    });
    return bench::median(times);
}

bench::Result against(const char* what, bench::Result (*measure)()) {
    bench::Result result = measure();
    result.what = std::string("99th-percentile frame, ") + what + ", vs alpha blit";
    result.baseline = alphaBlitMilliseconds();
    return result;
}

const bool added = bench::add("frames", [] { return against("slide", slide); }) &&
                   bench::add("frames", [] { return against("list fling", fling); }) &&
                   bench::add("frames", [] { return against("carousel swipe", carousel); }) &&
                   bench::add("frames", [] { return against("crop drag", cropDrag); });

}  // namespace
