// What the client and the driver share around their `main`: flags, settings and the way they fail to start.
#pragma once

#include <functional>
#include <optional>

#include <QSize>

#include "app/prelude.h"
#include "platform/window/application.h"

namespace app {

struct Program {
    QString name;
    /// What `--help` says between the usage line and the flags.
    QString description;
    /// What `--help` says of the size when none is given.
    QString defaultSize;
    Application::Display display;
    /// Runs with the settings read and the application made; gives the exit status.
    std::function<int(Application&, std::optional<QSize> size)> body;
};

/// Answers `--help` and `--version`, or runs the program's body. A `StartupError` ends it with one line on
/// standard error and the status 2.
int runProgram(const Program& program, int argc, char** argv);

}  // namespace app
