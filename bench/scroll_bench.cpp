// A frame of scrolling must cost the same however many rows lie outside the window.

#include <limits>

#include <QPainter>

#include "bench.h"
#include "platform/display/stage.h"
#include "ui/list/ui_m_list.h"
#include "ui/scroll/ui_picker.h"

namespace {

using namespace ui;

constexpr QSize SCREEN(1920, 1080);
constexpr QSize DESIGN(800, 442);
constexpr int ROW_HEIGHT = 77;
constexpr int ROUNDS = 15;
constexpr int FRAMES_EACH_WAY = 20;
constexpr double PIXELS_PER_FRAME = 40;

/// A pick list that fills the screen, scrolled halfway, which a finger drags up and down again.
class PickList : StageHost {
public:
    explicit PickList(int rows) {
        QList<Value> cities;
        for (int i = 0; i < rows; ++i)
            cities.push_back(ListItemRenderer::createItemDate(QString("City number %1").arg(1000 + i)));
        const auto list = make<UIMList>("itembg_mc", ROW_HEIGHT, DESIGN.width());
        list->setItemRenderer(rendererClass<CountryItemRenderer>);
        list->setItems(cities);

        const auto picker = stage_->add<UIPicker>("picker", DESIGN.width(), DESIGN.height(), true, -3);
        picker->setScale(static_cast<double>(SCREEN.width()) / DESIGN.width());
        picker->setContainer(list);
        picker->scrollTo(list->originalHeight() / 2, true);
        stage_->setHost(this);
    }

    double millisecondsPerFrame() {
        stage_->pressPointer(finger_);
        const double total = bench::nanosecondsOf([this] {
            for (int frame = 0; frame < 2 * FRAMES_EACH_WAY; ++frame)
                dragOneFrame(frame < FRAMES_EACH_WAY ? -PIXELS_PER_FRAME : PIXELS_PER_FRAME);
        });
        stage_->releasePointer(finger_);
        return total / (2 * FRAMES_EACH_WAY) / 1e6;
    }

private:
    void repaint(const QRect& area) override { damage_ += area; }

    void dragOneFrame(double distance) {
        finger_.ry() += distance;
        stage_->movePointer(finger_);
        Clock::advance(Clock::frameInterval());
        if (damage_.boundingRect().width() < SCREEN.width())
            throw std::logic_error("The list has not scrolled");
        QPainter painter(&screen_);
        stage_->render(painter, std::exchange(damage_, {}));
    }

    QImage screen_{SCREEN, QImage::Format_RGB32};
    QRegion damage_;
    QPointF finger_{600, 950};
    Ptr<Stage> stage_ = make<Stage>(SCREEN);
};

bench::Result measure() {
    PickList longList(5000);
    PickList shortList(50);
    double figure = std::numeric_limits<double>::max();
    double baseline = figure;
    for (int round = 0; round < ROUNDS; ++round) {
        figure = std::min(figure, longList.millisecondsPerFrame());
        baseline = std::min(baseline, shortList.millisecondsPerFrame());
    }
    return {"scroll frame, 5,000 rows against 50", "ms", figure, baseline, 1.5};
}

const bool added = bench::add(measure);

}  // namespace
