/*
 * Keeps two replaceable hooks, one for log lines and one for exceptions. What escapes a guarded
 * callback is turned into text, logged first, and then passed to the observer if there is one.
 */
#include "platform/base/log.h"

#include <cstdio>
#include <exception>

namespace platform {
namespace {

LogSink logSink;
LogSink faultObserver;

void reportFault(const QString& description) {
    writeLog("Unhandled exception: " + description);
    if (faultObserver)
        faultObserver(description);
}

}  // namespace

void writeLog(const QString& line) {
    if (logSink)
        logSink(line);
    else
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

void setLogSink(LogSink sink) {
    logSink = std::move(sink);
}

void guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        reportFault(error.what());
    } catch (...) {
        // Something thrown that is no std::exception carries no text to read.
        reportFault("of an unknown type");
    }
}

void setFaultObserver(LogSink observer) {
    faultObserver = std::move(observer);
}

}  // namespace platform
