/*
 * Moves a value over time: each `Run` puts itself on a shared list, calls `motion_.step` on every
 * frame, and at the end leaves the list and calls `motion_.done`. A `Tween` is only a handle that
 * locks its run when needed; stopping it early calls no `done`.
 */
#include "platform/time/tween.h"

#include <cmath>
#include <vector>

#include "platform/base/log.h"
#include "platform/time/timer.h"

namespace platform {

class Tween::Run : public Object {
public:
    Run(Ptr<Object> target, Motion motion) : target_(std::move(target)), motion_(std::move(motion)) {}

    /// Holds every run from its start to its end. Never destroyed, since runs may hold whole screens.
    static std::vector<Ptr<Run>>& all() {
        static auto* runs = new std::vector<Ptr<Run>>;
        return *runs;
    }

    bool isRunning() const { return frames_.isRunning(); }

    void stop() {
        frames_.stop();
        std::erase(all(), share(this));
    }

private:
    void init() override {
        all().push_back(share(this));
        frames_.everyFrame({this, &Run::step});
    }

    void step() {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        // Written this way round so that a duration of 0 or NaN ends at the first step, before any
        // division by it.
        const bool last = !(elapsed < motion_.seconds);
        const double progress =
            last ? 1 : QEasingCurve(motion_.easing).valueForProgress(elapsed / motion_.seconds);
        // Guarded by itself, so that a failing step cannot keep the tween from ending.
        guarded([&] { motion_.step(std::lerp(motion_.from, motion_.to, progress)); });
        // The step may have stopped this tween itself, and then `done` is not called.
        if (last && isRunning()) {
            stop();
            motion_.done();
        }
    }

    Ptr<Object> target_;
    Motion motion_;
    Millis start_ = Clock::now();
    Timer frames_;
};

Tween Tween::start(Object* target, Motion motion) {
    Tween tween;
    tween.run_ = make<Run>(share(target), std::move(motion));
    return tween;
}

bool Tween::anyRunning() {
    return !Run::all().empty();
}

void Tween::stop() {
    if (const auto run = run_.lock())
        run->stop();
}

bool Tween::isRunning() const {
    const auto run = run_.lock();
    return run && run->isRunning();
}

}  // namespace platform
