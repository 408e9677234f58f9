// The names that the driver takes over from the platform, and the way its commands fail.
#pragma once

#include <stdexcept>

#include <QString>

namespace platform {}

namespace drive {

using namespace platform;

struct CommandError : std::runtime_error {
    explicit CommandError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

}  // namespace drive
