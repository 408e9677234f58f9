// The longest list of cities must open without a noticeable wait.

#include <algorithm>
#include <vector>

#include <QPainter>

#include "bench.h"
#include "platform/display/stage.h"
#include "screens/base/android_dialog.h"
#include "ui/dialog/popup_view.h"

namespace {

using namespace screens;

constexpr QSize SCREEN(1920, 1080);
/// 240 design pixels on that screen.
constexpr double POPUP_WIDTH = 576;
constexpr int CITIES = 5000;
constexpr int ROUNDS = 15;
constexpr double ALLOWED_MS = 100;

/// From the making of the dialog to the end of its first paint.
double millisecondsToOpen(const QList<Value>& cities) {
    const auto stage = make<Stage>(SCREEN);
    const auto options = std::make_shared<UIPopupOptions>();
    options->screenWidth = SCREEN.width();
    options->screenHeight = SCREEN.height();
    QImage screen(SCREEN, QImage::Format_RGB32);

    Ptr<IDialog> popup;
    const double nanoseconds = bench::nanosecondsOf([&] {
        const auto dialog = make<AndroidDialog>("Choose a city");
        dialog->setScale(POPUP_WIDTH / dialog->width());
        popup = PopUpView::show(stage, dialog, options);
        dialog->setItems(cities);
        QPainter painter(&screen);
        stage->render(painter, screen.rect());
    });
    popup->close();
    return nanoseconds / 1e6;
}

bench::Result measure() {
    QList<Value> cities;
    for (int id = 1; id <= CITIES; ++id)
        cities += Value::record({{"title", QString("City number %1").arg(id)}, {"id", id}});

    std::vector<double> times(ROUNDS);
    std::ranges::generate(times, [&] { return millisecondsToOpen(cities); });
    return {"5,000 cities open, against the time allowed", "ms", bench::median(times), ALLOWED_MS, 1};
}

const bool added = bench::add(measure);

}  // namespace
