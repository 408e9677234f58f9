/*
 * Passes each call on to the one `Scheduler`, which holds all the state.
 */
#include "platform/time/clock.h"

#include <algorithm>

#include "platform/time/scheduler.h"

namespace platform {

Millis Clock::now() {
    return Scheduler::instance().now();
}

QDateTime Clock::wallTime() {
    return Scheduler::instance().wallTime();
}

double Clock::frameRate() {
    return Scheduler::instance().frameRate;
}

void Clock::setFrameRate(double framesPerSecond) {
    // The lower bound keeps `frameInterval` from dividing by 0, and the upper one keeps it at 4 ms
    // or more. A running frame timer takes up the new rate in `runFrame`.
    Scheduler::instance().frameRate = std::clamp(framesPerSecond, 1.0, 240.0);
}

Millis Clock::frameInterval() {
    return Scheduler::instance().frameInterval();
}

void Clock::advance(Millis span) {
    Scheduler::instance().advance(span);
}

void Clock::freeze(const QDateTime& wallTime) {
    Scheduler::instance().freeze(wallTime);
}

bool Clock::isIdle() {
    return Scheduler::instance().isIdle();
}

}  // namespace platform
