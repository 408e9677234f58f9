#include "app/program.h"

#include <cstdio>

#include <QRegularExpression>

#include "app/read_settings.h"
#include "app/startup_error.h"

namespace app {
namespace {

constexpr int CANNOT_START = 2;
constexpr int MIN_SIDE = 100;
constexpr int MAX_SIDE = 8192;

constexpr auto HELP = R"(Usage: %1 [--size WxH]

%2

  --size WxH  the window's size in pixels (default: %3)
  --version   print the version
  --help      print this text

Hosts, keys and folders are set by the TIRRASOL_* environment variables that the README lists.)";

struct Flags {
    bool help = false;
    bool version = false;
    std::optional<QSize> size;
};

QSize parseSize(const QString& text) {
    const auto match = QRegularExpression(R"(\A(\d+)x(\d+)\z)").match(text);
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (std::min(size.width(), size.height()) < MIN_SIDE || std::max(size.width(), size.height()) > MAX_SIDE)
        throw StartupError(QString("--size takes WxH, such as 800x442, each side from %1 to %2")
                               .arg(MIN_SIDE)
                               .arg(MAX_SIDE));
    return size;
}

Flags parseFlags(const QStringList& arguments) {
    Flags flags;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--help")
            flags.help = true;
        else if (argument == "--version")
            flags.version = true;
        else if (argument == "--size")
            flags.size = parseSize(arguments.value(++i));
        else if (argument.startsWith("--size="))
            flags.size = parseSize(argument.section('=', 1));
        else  // What follows a "=" is left out: it may be a secret meant for the environment.
            throw StartupError("unknown argument " + argument.section('=', 0, 0).simplified() +
                               "; try --help");
    }
    return flags;
}

int print(const QString& text) {
    std::puts(qUtf8Printable(text));
    return 0;
}

int start(const Program& program, const Flags& flags) {
    if (flags.help)
        return print(QString(HELP).arg(program.name, program.description, program.defaultSize));
    if (flags.version)
        return print(program.name + " " TIRRASOL_VERSION);

    core::settings() = readSettings();
    if (program.display == Application::Display::Screen && !Application::hasScreen())
        throw StartupError("there is no display to open a window on: set DISPLAY or WAYLAND_DISPLAY");

    // One name for both programs, because the standard data folder is named after it.
    Application application("tirrasol", TIRRASOL_VERSION, program.display);
    application.quitOnSignals();
    return program.body(application, flags.size);
}

}  // namespace

int runProgram(const Program& program, int argc, char** argv) {
    try {
        return start(program, parseFlags(QStringList(argv + 1, argv + argc)));
    } catch (const StartupError& error) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(program.name), error.what());
        return CANNOT_START;
    }
}

}  // namespace app
