// The one clock behind timers, frames and tweens.
#pragma once

#include <chrono>

#include <QDateTime>

namespace platform {

using Millis = std::chrono::milliseconds;
using namespace std::chrono_literals;

class Clock {
public:
    /// The time since the program started.
    static Millis now();
    /// The local date and time.
    static QDateTime wallTime();

    static double frameRate();
    static void setFrameRate(double framesPerSecond);
    static Millis frameInterval();

    /// Moves ahead, running the timers and frames that fall due on the way, each at its own time.
    static void advance(Millis span);
    /// Detaches from real time, so that only `advance` moves the clock, and sets the date.
    static void freeze(const QDateTime& wallTime = QDateTime::currentDateTime());
    /// True while no timer and no frame is waiting, so that nothing will wake the program.
    static bool isIdle();
};

}  // namespace platform
