/*
 * Starts and stops one scheduled task at a time; the scheduler owns the task, so the weak `task_`
 * runs empty once it is finished.
 */
#include "platform/time/timer.h"

#include <algorithm>

#include "platform/time/scheduler.h"

namespace platform {

void Timer::once(Millis delay, Callback<> callback) {
    stop();
    task_ = Scheduler::instance().addTimer(delay, std::nullopt, std::move(callback));
}

void Timer::repeat(Millis interval, Callback<> callback) {
    stop();
    // With an interval of 0 the timer would be due again at the same moment, and `advance` on a
    // frozen clock would never return.
    task_ = Scheduler::instance().addTimer(interval, std::max(1ms, interval), std::move(callback));
}

void Timer::everyFrame(Callback<> callback) {
    stop();
    task_ = Scheduler::instance().addFrameTask(std::move(callback));
}

void Timer::stop() {
    if (auto task = std::exchange(task_, {}).lock())
        Scheduler::instance().cancel(std::move(task));
}

bool Timer::isRunning() const {
    const auto task = task_.lock();
    return task && task->active;
}

void callLater(Millis delay, Callback<> callback) {
    Scheduler::instance().addTimer(delay, std::nullopt, std::move(callback));
}

}  // namespace platform
