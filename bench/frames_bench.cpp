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
#include "platform/display/stage.h"
#include "platform/time/tween.h"
#include "screens/base/base_view.h"
#include "ui/list/list_item_renderer.h"
#include "ui/list/tile_item_renderer.h"
#include "ui/list/ui_horizontal_tile_list.h"
#include "ui/list/ui_m_list.h"
#include "ui/scroll/ui_mobile_carousel.h"
#include "ui/scroll/ui_picker.h"

namespace {

using namespace ui;

constexpr QSize SCREEN(1920, 1080);
constexpr QSize DESIGN(800, 442);
constexpr double SCALE = static_cast<double>(SCREEN.width()) / DESIGN.width();
constexpr int ROUNDS = 20;
constexpr int BLITS = 200;
constexpr double TARGET = 12;
/// Frames after the last input, at most, before a gesture must have come to rest.
constexpr int SETTLE_FRAMES = 240;

/// A stage at the screen's size whose frames are timed one by one.
class Frames : StageHost {
public:
    explicit Frames(const std::function<void(Stage&)>& build) {
        build(*stage_);
        stage_->setHost(this);
        paint(screen_.rect());
        runOut();
    }

    Stage& stage() { return *stage_; }

    /// One frame: `input`, then the clock moves on by a frame, then the repaint.
    void frame(const std::function<void()>& input = [] {}) {
        times_.push_back(bench::nanosecondsOf([&] {
                             input();
                             Clock::advance(Clock::frameInterval());
                             paint(std::exchange(damage_, {}));
                         }) /
                         1e6);
    }

    /// Frames until nothing moves and nothing is left to paint. Throws if that does not come.
    void settle() {
        for (int frames = 0; Tween::anyRunning() || !damage_.isEmpty(); ++frames) {
            if (frames == SETTLE_FRAMES)
                throw std::logic_error("The gesture does not come to rest");
            frame();
        }
    }

    /// The frames of a gesture that does show something.
    int framesShown() const { return int(times_.size()); }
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
    void repaint(const QRect& area) override { damage_ += area; }

    void paint(const QRegion& area) {
        QPainter painter(&screen_);
        stage_->render(painter, area);
    }

    /// Untimed, so that a build's own arrival is no part of the gesture.
    void runOut() {
        Clock::advance(std::chrono::seconds(5));
        paint(std::exchange(damage_, {}));
    }

    QImage screen_{SCREEN, QImage::Format_RGB32};
    QRegion damage_;
    std::vector<double> times_;
    Ptr<Stage> stage_ = make<Stage>(SCREEN);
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
    const auto root = as<Container>(frames.stage().children().front());
    const auto open = [&](const char* name, const char* direction) {
        return Navigation::find(name)({root, direction, {}, {}});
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
    Frames frames([](Stage& stage) {
        const auto root = stage.add<core::tirrasol>("root");
        root->setScale(SCALE);
    });
    slides(frames);
    return {"", "ms", frames.percentile99(), 0, TARGET};
}

bench::Result fling() {
    Frames frames([](Stage& stage) {
        QList<Value> cities;
        for (int i = 0; i < 500; ++i)
            cities.push_back(ListItemRenderer::createItemDate(QString("City number %1").arg(1000 + i)));
        const auto list = make<UIMList>("itembg_mc", 77, DESIGN.width());
        list->setItemRenderer(rendererClass<CountryItemRenderer>);
        list->setItems(cities);
        const auto picker = stage.add<UIPicker>("picker", DESIGN.width(), DESIGN.height(), true, -3);
        picker->setScale(SCALE);
        picker->setContainer(list);
        picker->scrollTo(list->originalHeight() / 2, true);
    });
    for (int round = 0; round < ROUNDS; ++round)
        swipe(frames, {960, 540}, {0, round % 2 == 0 ? -60.0 : 60.0}, 5);
    return {"", "ms", frames.percentile99(), 0, TARGET};
}

bench::Result carousel() {
    Frames frames([](Stage& stage) {
        const auto list = make<UIHorizontalTileList>(2, 6);
        list->setItems(QList<Value>(200, Value::record({{"id", 1}})));
        const auto carousel = stage.add<UIMobileCarousel>("carousel", "tab_point_mc", 7, 5, 3, 10, SCALE);
        carousel->setScale(SCALE);
        carousel->setContainer(list);
    });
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
    QImage screen(SCREEN, QImage::Format_RGB32);
    screen.fill(QColor(0x18180C));
    QImage layer(SCREEN, QImage::Format_ARGB32_Premultiplied);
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

const bool added = bench::add([] { return against("slide", slide); }) &&
                   bench::add([] { return against("list fling", fling); }) &&
                   bench::add([] { return against("carousel swipe", carousel); }) &&
                   bench::add([] { return against("crop drag", cropDrag); });

}  // namespace
