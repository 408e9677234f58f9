// Moves a number from one value to another over time, one step with each frame.
#pragma once

#include <functional>

#include <QEasingCurve>

#include "platform/base/callback.h"

namespace platform {

struct Motion {
    double from = 0;
    double to = 1;
    double seconds = 0;
    QEasingCurve::Type easing = QEasingCurve::OutQuad;
    /// Receives each value, the last one being exactly `to`. It may use the target, which is held.
    std::function<void(double)> step;
    /// Called after the last step, unless the tween was stopped.
    Callback<> done;
};

/// A handle on a running motion. Dropping the handle does not stop it.
class Tween {
public:
    /// Starts the motion and holds `target` until it ends.
    static Tween start(Object* target, Motion motion);
    static bool anyRunning();

    /// Leaves the value where it is. It may be called from within a step.
    void stop();
    bool isRunning() const;

private:
    class Run;
    Weak<Run> run_;
};

}  // namespace platform
