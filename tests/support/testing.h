// What every test includes: GoogleTest, readable failure messages, and waiting for real I/O.
#pragma once

#include <ostream>

#include <QDebug>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/callback.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/window/application.h"

inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

#define PRINT_THROUGH_QDEBUG(Type)                              \
    inline void PrintTo(const Type& value, std::ostream* out) { \
        *out << QDebug::toString(value);                        \
    }
PRINT_THROUGH_QDEBUG(QString)
PRINT_THROUGH_QDEBUG(QByteArray)
PRINT_THROUGH_QDEBUG(QPointF)
PRINT_THROUGH_QDEBUG(QSizeF)
PRINT_THROUGH_QDEBUG(QRectF)
#undef PRINT_THROUGH_QDEBUG

namespace platform {

inline void PrintTo(const Value& value, std::ostream* out) {
    *out << (value.isAbsent() ? "absent" : toJson(value).toStdString());
}

}  // namespace platform

namespace support {

/// Handles sockets, files and worker threads until `condition` holds. The test clock does not move.
[[nodiscard]] inline bool eventually(const std::function<bool()>& condition) {
    return platform::Application::runUntil(condition, std::chrono::seconds(20));
}

/// Collects the debug lines written while it lives.
struct LogCapture {
    LogCapture() {
        platform::setLogSink([this](const QString& line) { lines.append(line); });
    }
    LogCapture(const LogCapture&) = delete;
    ~LogCapture() { platform::setLogSink({}); }

    QStringList lines;
};

}  // namespace support
