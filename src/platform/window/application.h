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

    /// A display that cannot be opened ends the process, with one line on standard error.
    Application(const QString& name, const QString& version, Display display);
    ~Application();

    /// Runs until the window is closed or `quit` is called; gives the exit status.
    int run();
    static void quit();
    static bool isQuitting();
    /// Makes SIGTERM and SIGINT call `quit`. The same signal a second time ends the process at once.
    void quitOnSignals();

    /// Makes the graphics context that the web engine shares with its views. Call it before the web engine's
    /// library is loaded. Qt would make it with the application, when asked to, but that loads the graphics
    /// driver into every start, which on X costs more than the bare window takes to open.
    static void shareGraphicsContexts();

    /// Handles events until `condition` holds or `limit` of real time has passed; false in the second case.
    /// For tests and tools: the client itself never waits.
    static bool runUntil(const std::function<bool()>& condition, Millis limit);
    /// Sleeps until there are events, and handles them. For tools with a loop of their own.
    static void waitForEvents();

private:
    QByteArray name_;
    int argumentCount_ = 1;
    char* arguments_[2] = {};
    std::unique_ptr<QCoreApplication> application_;
};

}  // namespace platform
