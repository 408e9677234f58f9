// Calls that come later: once, at an interval or with every frame.
#pragma once

#include "platform/base/callback.h"
#include "platform/time/clock.h"

namespace platform {

struct Task;

/// Kept as a member. It stops when it is destroyed or started again, and when the callback's owner is gone.
class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { stop(); }

    void once(Millis delay, Callback<> callback);
    void repeat(Millis interval, Callback<> callback);
    void everyFrame(Callback<> callback);

    void stop();
    bool isRunning() const;

private:
    std::weak_ptr<Task> task_;
};

/// A single delayed call that nobody needs to cancel. Even with no delay it comes after the caller returned.
void callLater(Millis delay, Callback<> callback);

}  // namespace platform
