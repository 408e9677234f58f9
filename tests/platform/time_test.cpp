/*
 * Checks timers and tweens on a clock that the tests advance by hand, so handlers can be expected
 * at exact milliseconds without real waiting. The tests arm a timer, a delayed call or a tween,
 * advance the clock past its end, then look at what ran and whether work is still pending.
 * Callbacks carry an owner, and several tests turn on what happens when that owner goes away.
 */
#include "platform/time/timer.h"
#include "platform/time/tween.h"
#include "support/testing.h"

namespace platform {
namespace {

using testing::ElementsAre;

TEST(Timer, RunsEachCallAtItsOwnTime) {
    const auto owner = make<Object>();
    const Millis start = Clock::now();
    std::vector<int64_t> calls;
    const auto note = [&] { calls.push_back((Clock::now() - start).count()); };

    Timer beat, single, restarted;
    beat.repeat(400ms, {owner, note});
    single.once(500ms, {owner, note});
    restarted.once(100ms, {owner, note});
    // Arming the timer again replaces its 100 ms call, so no 100 is recorded. The repeating timer
    // gives 400 and 800; its next turn, at 1200, lies beyond the 1000 ms advanced.
    restarted.once(900ms, {owner, note});
    Clock::advance(1000ms);

    EXPECT_THAT(calls, ElementsAre(400, 500, 800, 900));
    EXPECT_FALSE(single.isRunning());
    beat.stop();
    EXPECT_TRUE(Clock::isIdle());
}

TEST(Timer, FallsSilentAndIdleWhenItsOwnerIsGone) {
    auto owner = make<Object>();
    Timer beat, frames;
    const Callback<> never{owner, [] { ADD_FAILURE(); }};
    beat.repeat(10ms, never);
    frames.everyFrame(never);
    callLater(10ms, never);
    owner.reset();
    Clock::advance(100ms);
    EXPECT_TRUE(Clock::isIdle());
}

TEST(Timer, MayDropItsOwnOwner) {
    struct Ticker : Object {
        Timer timer;
        int ticks = 0;
    };
    auto ticker = make<Ticker>();
    const Weak<Ticker> watch = ticker;
    ticker->timer.everyFrame({ticker, [&, self = ticker.get()] {
                                  ticker.reset();
                                  // The line above gives up the test's own reference while the
                                  // handler is still running, so this write relies on the ticker
                                  // staying alive until the handler returns.
                                  ++self->ticks;
                              }});
    Clock::advance(1s);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(Clock::isIdle());
}

TEST(Timer, AThrowingHandlerIsLoggedAndTheRestGoOn) {
    setFaultObserver({});
    const support::LogCapture log;
    bool later = false;
    callLater(1ms, {Owner::process(), [] { throw std::runtime_error("boom"); }});
    callLater(2ms, {Owner::process(), [&] { later = true; }});
    Clock::advance(2ms);
    EXPECT_TRUE(later);
    EXPECT_THAT(log.lines, ElementsAre("Unhandled exception: boom"));
}

TEST(Tween, HoldsItsTargetUntilItEndsExactly) {
    auto target = make<Object>();
    const Weak<Object> watch = target;
    std::vector<double> values;
    int done = 0;
    Tween::start(target.get(), {.from = 10,
                                .to = 0.3,
                                .seconds = 0.5,
                                .step = [&](double value) { values.push_back(value); },
                                .done = {target, [&] { ++done; }}});
    // From here on the tween alone keeps the target alive: at 400 of its 500 ms it still does, and
    // at 600 it has let go.
    target.reset();

    Clock::advance(400ms);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(done, 0);
    Clock::advance(200ms);
    EXPECT_TRUE(std::ranges::is_sorted(values, std::greater()));
    // Exact equality is meant: 10 + (0.3 - 10) in doubles misses 0.3 slightly, so the last step
    // has to deliver the end value itself.
    EXPECT_EQ(values.back(), 0.3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(Clock::isIdle());
}

TEST(Tween, StoppedInItsLastStepDoesNotComplete) {
    const auto target = make<Object>();
    Tween tween;
    tween = Tween::start(target.get(),
                         {.step = [&](double) { tween.stop(); }, .done = {target, [] { ADD_FAILURE(); }}});
    Clock::advance(1s);
    EXPECT_FALSE(Tween::anyRunning());
}

}  // namespace
}  // namespace platform
