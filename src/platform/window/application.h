// The process's event loop. Everything in the client runs on its one thread.
#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "platform/time/clock.h"

class QCoreApplication;

namespace platform {

class Application {
public:
    enum class Display { Screen, Offscreen };

    /// Whether there is a screen to open a window on.
    static bool hasScreen();

    Application(const QString& name, const QString& version, Display display);
    ~Application();

    /// Runs until the window is closed or `quit` is called; gives the exit status.
    int run();
    static void quit();

    /// Handles events until `condition` holds or `limit` of real time has passed; false in the second case.
    /// For tests and tools: the client itself never waits.
    static bool runUntil(const std::function<bool()>& condition, Millis limit);

private:
    QByteArray name_;
    int argumentCount_ = 1;
    char* arguments_[2] = {};
    std::unique_ptr<QCoreApplication> application_;
};

}  // namespace platform
