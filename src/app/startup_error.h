// A reason why the program cannot start, worded as one line for the person who started it.
#pragma once

#include <stdexcept>

#include <QString>

namespace app {

/// It names a setting but never quotes its value, which may be a secret put in the wrong place.
struct StartupError : std::runtime_error {
    explicit StartupError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

}  // namespace app
