// Where debug lines go, and the net under every callback that the event loop makes.
#pragma once

#include <functional>

#include <QString>

namespace platform {

using LogSink = std::function<void(const QString& line)>;

/// Writes one line to standard error.
void writeLog(const QString& line);
/// Sends the lines elsewhere; an empty sink restores standard error.
void setLogSink(LogSink sink);

/// Runs `work` at the edge of the event loop: an exception that leaves it is logged and the program goes on.
void guarded(const std::function<void()>& work);
/// Also tells `observer` about each such exception, so that tests and the driver can fail on it.
void setFaultObserver(LogSink observer);

}  // namespace platform
