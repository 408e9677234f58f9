/*
 * Feeds widgets the sizes and scales at which a division by zero is near, and requires finite
 * coordinates in return. Each case is a labelled lambda that builds one widget, drives it, and
 * hands back its figures as points. One loop runs the cases in turn on the same stage, clearing it
 * before each.
 */
#include <cmath>
#include <limits>

#include "support/stage_test.h"
#include "ui/dialog/alert.h"
#include "ui/list/ui_horizontal_tile_list.h"
#include "ui/scroll/scroll_bar.h"
#include "ui/scroll/ui_mobile_carousel.h"

namespace ui {
namespace {

class DegenerateInput : public support::StageTest {};

bool isNumber(QPointF point) {
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// Zero sizes, empty lists and a zero scale: each is swiped, dragged or shown, and must leave numbers behind.
TEST_F(DegenerateInput, ZeroSizesAndEmptyListsGiveNumbersAndEnd) {
    const std::pair<const char*, std::function<std::vector<QPointF>()>> cases[] = {
        {"a bar of no height",
         [this] {
             const auto bar = stage->add<ScrollBar>("bar", 0);
             bar->updateTracker(0);
             bar->updateTracker(std::numeric_limits<double>::infinity());
             stage->pressPointer({0, 0});
             stage->movePointer({0, 50});
             frames();
             stage->releasePointer({0, 50});
             // The ratio is a single number, so it travels as the x of a point and passes through
             // the same check as the positions.
             return std::vector{bar->tracker()->position(), QPointF(bar->currentRatio(), 0)};
         }},
        {"a carousel of no tiles at scale 0",
         [this] {
             const auto list = make<UIHorizontalTileList>(2, 6);
             list->setItems({});
             const auto carousel = stage->add<UIMobileCarousel>("carousel", "tab_point_mc", 7, 5, 3, 10, 0);
             carousel->setContainer(list);
             carousel->updateCarousel();
             stage->pressPointer({20, 20});
             stage->movePointer({-80, 20});
             stage->releasePointer({-80, 20});
             // Gives whatever the release set in motion a second to finish, because the loop
             // expects an idle clock after each case.
             Clock::advance(std::chrono::seconds(1));
             return std::vector{list->scrollRect()->topLeft(), QPointF(carousel->page(), carousel->width())};
         }},
        {"a dialog at scale 0",
         [this] {
             const auto style = shared(UIAlertOptions(nullptr, shared(UIPopupOptions{.scaleFactor = 0})));
             Alert::show("Hello", stage, style);
             const auto box = stage->part("alert");
             return std::vector{box->position(), QPointF(box->width(), box->height())};
         }},
    };
    for (const auto& [what, run] : cases) {
        // Without this the widgets of the previous case would still lie under the pointer
        // positions of the next one.
        stage->removeChildren();
        for (const QPointF& point : run())
            EXPECT_TRUE(isNumber(point)) << what << ' ' << testing::PrintToString(point);
        EXPECT_TRUE(Clock::isIdle()) << what;
    }
}

}  // namespace
}  // namespace ui
