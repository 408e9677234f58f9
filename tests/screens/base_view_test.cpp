/*
 * Tests how BaseView screens slide in and out of a shared container when one of them calls goTo or
 * unload. Probe counts its arrivals and releases, and advancing Clock moves the slides on. The
 * tests go from single slides, through a screen that is asked to leave twice, to random
 * overlapping ones, and expect one screen to be left in the container.
 */
#include "screens/base/base_view.h"

#include <random>

#include "core/config/app_config.h"
#include "support/stage_test.h"

namespace screens {
namespace {

struct Probe : BaseView {
    static constexpr auto VIEW_NAME = "Probe";

    using BaseView::BaseView;
    using BaseView::goTo;
    void reload() override { ++arrivals; }
    // Releases are only counted, so a test can still ask a screen for its position and parent
    // after it has been released.
    void destroy() override { ++releases; }
    bool isKept() const override { return kept; }

    bool kept = false;
    int arrivals = 0;
    int releases = 0;
};

class Slides : public support::StageTest {
protected:
    Slides() {
        AppConfig::appWidth = 800;
        AppConfig::appHeight = 442;
        Navigation::add<Probe>();
    }

    Ptr<Probe> topmost() const { return as<Probe>(holder->children().back()); }

    Ptr<Container> holder = stage->add<Container>("viewContainer");
    Ptr<Probe> first = holder->add<Probe>("first", holder);
};

TEST_F(Slides, MoveBothScreensTheNamedWay) {
    const struct {
        const char* direction;
        // Parked is where the new screen waits right after goTo, gone is where the old one ends.
        // With "left" the new one starts at x 800 and the old one leaves to -800; with no
        // direction the new one is in place at once and the old one drops by 442.
        QPointF parked;
        QPointF gone;
    } cases[] = {{"top", {0, 442}, {0, -442}},
                 {"down", {0, -442}, {0, 442}},
                 {"left", {800, 0}, {-800, 0}},
                 {"right", {-800, 0}, {800, 0}},
                 {"", {0, 0}, {0, 442}}};
    for (const auto& [direction, parked, gone] : cases) {
        const auto leaving = topmost();
        leaving->goTo(Probe::VIEW_NAME, direction);
        const auto arriving = topmost();
        EXPECT_EQ(arriving->position(), parked) << direction;
        // The slide is still under way at 450 ms and over at 550 ms; reload has to wait for its
        // end.
        Clock::advance(450ms);
        EXPECT_EQ(arriving->arrivals, 0);
        Clock::advance(100ms);
        EXPECT_EQ(leaving->position(), gone) << direction;
        EXPECT_EQ(leaving->releases, 1);
        EXPECT_EQ(arriving->arrivals, 1);
        EXPECT_EQ(holder->childCount(), 1);
    }
}

TEST_F(Slides, OnlyAKeptScreenCanReplaceTheOneOnDisplay) {
    first->goTo(Probe::VIEW_NAME, "left");
    const auto shown = topmost();
    // The first screen is already leaving and is not kept, so this second call must bring no new
    // screen.
    first->goTo(Probe::VIEW_NAME, "left");
    EXPECT_EQ(topmost(), shown);

    first->kept = true;
    first->goTo(Probe::VIEW_NAME, "down");
    Clock::advance(1s);
    EXPECT_EQ(shown->releases, 1);
    EXPECT_EQ(shown->parent(), nullptr);
    EXPECT_EQ(holder->childCount(), 1);
}

TEST_F(Slides, LeaveExactlyOneScreenInPlaceHoweverFastTheyFollow) {
    first->kept = true;
    // The fixed seed makes a failing round repeat itself. Steps of 0 to 299 ms are shorter than a
    // slide, so a new move often begins before the last has ended.
    std::mt19937 random(3);
    const char* directions[] = {"top", "down", "left", "right"};
    for (int round = 0; round < 40; ++round) {
        for (int step = 0; step < 5; ++step) {
            const char* direction = directions[random() % 4];
            if (random() % 3 == 0)
                topmost()->unload(first, direction);
            else
                (random() % 2 ? first : topmost())->goTo(Probe::VIEW_NAME, direction);
            Clock::advance(Millis(random() % 300));
        }
        Clock::advance(1s);
        ASSERT_EQ(holder->childCount(), 1);
        ASSERT_EQ(topmost()->position(), QPointF(0, 0));
        ASSERT_TRUE(topmost()->pointerChildren());
    }
}

}  // namespace
}  // namespace screens
