// The queue of timed work behind `Clock`, `Timer` and `Tween`. Private to this folder.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include "platform/base/callback.h"
#include "platform/time/clock.h"

namespace platform {

struct Task {
    Callback<> callback;
    /// Set for a repeating timer.
    std::optional<Millis> interval;
    bool active = true;
};

class Scheduler {
public:
    static Scheduler& instance();

    Millis now() const;
    QDateTime wallTime() const;
    void freeze(const QDateTime& wallTime);
    void advance(Millis span);

    double frameRate = 24;
    Millis frameInterval() const;

    std::shared_ptr<Task> addTimer(Millis delay, std::optional<Millis> interval, Callback<> callback);
    std::shared_ptr<Task> addFrameTask(Callback<> callback);
    void cancel(std::shared_ptr<Task> task);
    bool isIdle() const { return timers_.empty(); }

private:
    Scheduler();

    void runDue(Millis until);
    void runFrame();
    void scheduleWakeUp();

    QElapsedTimer realTime_;
    bool frozen_ = false;
    Millis skipped_{0};
    QDateTime frozenStart_;

    std::multimap<Millis, std::shared_ptr<Task>> timers_;
    std::vector<std::shared_ptr<Task>> frameTasks_;
    /// The timer that runs the frames; it exists only while there is a frame task.
    std::shared_ptr<Task> frameTimer_;
    QPointer<QTimer> wakeUp_;
};

}  // namespace platform
