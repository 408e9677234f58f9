// How the decoders tell a developer why a stream cannot be decoded.
#pragma once

#include <functional>
#include <utility>

#include <QString>

namespace decoder {

using LogLine = std::function<void(QString)>;

/// Writes "The SUBJECT cannot be decoded: REASON", but never the same reason twice in a row: a stream
/// repeats its faults with every message.
class Complaints {
public:
    Complaints(LogLine log, QString subject) : log_(std::move(log)), subject_(std::move(subject)) {}

    void operator()(const QString& reason) {
        if (std::exchange(last_, reason) != reason)
            log_(QString("The %1 cannot be decoded: %2").arg(subject_, reason));
    }

    const LogLine& log() const { return log_; }

private:
    LogLine log_;
    QString subject_;
    QString last_;
};

}  // namespace decoder
