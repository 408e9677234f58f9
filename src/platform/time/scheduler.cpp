/*
 * Runs timers in order of their due time, on real time or on a frozen clock. The time is what
 * `realTime_` has measured plus `skipped_`; once frozen it is `skipped_` alone. A single `QTimer`
 * wakes the program for the earliest entry and calls `advance`, which runs what is due and sets
 * the next wake-up. Frame tasks share one repeating timer in the same queue.
 */
#include "platform/time/scheduler.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

#include "platform/base/log.h"

namespace platform {

Scheduler& Scheduler::instance() {
    // Never destroyed: the timers of class-wide objects stop themselves during exit.
    static auto* scheduler = new Scheduler;
    return *scheduler;
}

Scheduler::Scheduler() {
    realTime_.start();
}

Millis Scheduler::now() const {
    return frozen_ ? skipped_ : skipped_ + Millis(realTime_.elapsed());
}

QDateTime Scheduler::wallTime() const {
    return (frozen_ ? frozenStart_ : QDateTime::currentDateTime()).addMSecs(skipped_.count());
}

void Scheduler::freeze(const QDateTime& wallTime) {
    // Read before `frozen_` is set, so that the real time passed so far is kept and the clock does
    // not jump back.
    skipped_ = now();
    frozen_ = true;
    frozenStart_ = wallTime.addMSecs(-skipped_.count());
    scheduleWakeUp();
}

void Scheduler::advance(Millis span) {
    const Millis until = now() + span;
    runDue(until);
    skipped_ += std::max(0ms, until - now());
    scheduleWakeUp();
}

Millis Scheduler::frameInterval() const {
    return Millis(std::lround(1000 / frameRate));
}

std::shared_ptr<Task> Scheduler::addTimer(Millis delay, std::optional<Millis> interval, Callback<> callback) {
    auto task = std::make_shared<Task>(Task{std::move(callback), interval});
    timers_.emplace(now() + std::max(0ms, delay), task);
    scheduleWakeUp();
    return task;
}

std::shared_ptr<Task> Scheduler::addFrameTask(Callback<> callback) {
    if (!frameTimer_)
        frameTimer_ = addTimer(frameInterval(), frameInterval(), {Owner::process(), [this] { runFrame(); }});
    return frameTasks_.emplace_back(std::make_shared<Task>(Task{std::move(callback)}));
}

void Scheduler::cancel(std::shared_ptr<Task> task) {
    task->active = false;
    std::erase_if(timers_, [&](const auto& entry) { return entry.second == task; });
    std::erase(frameTasks_, task);
    // `frameTimer_` is emptied before the inner call, which ends the recursion.
    if (frameTasks_.empty() && frameTimer_)
        cancel(std::exchange(frameTimer_, nullptr));
    scheduleWakeUp();
}

void Scheduler::runDue(Millis until) {
    while (!timers_.empty() && timers_.begin()->first <= until) {
        // Taken out before the call, and put back first if it repeats, so that the callback may
        // cancel its own timer or add others.
        const auto entry = timers_.extract(timers_.begin());
        const std::shared_ptr<Task>& task = entry.mapped();
        skipped_ += std::max(0ms, entry.key() - now());

        if (task->interval && task->callback) {
            // After a stall the beat goes on from now; the missed calls are not made up in a burst.
            const Millis next = entry.key() + *task->interval;
            // Due at 100 with an interval of 40: at 130 the next call is set for 140, at 150 for
            // 190.
            timers_.emplace(next > now() ? next : now() + *task->interval, task);
        } else {
            task->active = false;
        }
        guarded([&] { task->callback(); });
    }
}

void Scheduler::runFrame() {
    frameTimer_->interval = frameInterval();
    // Works on a copy, as callbacks may add or cancel tasks. An added one waits for the next
    // frame, and `active` rules out one just cancelled.
    for (const auto& task : std::vector(frameTasks_)) {
        if (!task->callback)
            cancel(task);
        else if (task->active)
            guarded([&] { task->callback(); });
    }
}

void Scheduler::scheduleWakeUp() {
    if (frozen_ || timers_.empty() || !QCoreApplication::instance()) {
        if (wakeUp_)
            wakeUp_->stop();
        return;
    }
    if (!wakeUp_) {
        wakeUp_ = new QTimer(QCoreApplication::instance());
        wakeUp_->setSingleShot(true);
        wakeUp_->setTimerType(Qt::PreciseTimer);
        wakeUp_->callOnTimeout([this] { advance(0ms); });
    }
    // An overdue timer wakes the program at once. For one more than an hour off, the wake-up finds
    // nothing due and sets the next.
    wakeUp_->start(std::clamp<Millis>(timers_.begin()->first - now(), 0ms, 1h));
}

}  // namespace platform
