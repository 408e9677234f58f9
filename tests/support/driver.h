// A real tirrasol-drive process, for tests that use the whole client as a player would.
#pragma once

#include <QMap>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>

#include "platform/base/value.h"

namespace support {

class Sandbox;

using Environment = QMap<QString, QString>;

/// This process's environment with `extra` on top, but without the developer's settings, display and keyring.
QProcessEnvironment isolatedEnvironment(const Environment& extra = {});

struct DriverOptions {
    QSize size{800, 442};
    /// Holds over the sandbox's settings, and over the camera, which is otherwise "pattern".
    Environment environment;
};

/// The test program must depend on the target tirrasol-drive. A crash or a sanitizer's report fails the test.
class Driver {
public:
    /// Starts the client against `sandbox`, which must outlive it, with an empty data folder.
    explicit Driver(const Sandbox& sandbox, DriverOptions options = {});
    ~Driver();

    /// The reply to one command; absent for a blank line or a comment. Throws if none comes.
    platform::Value run(const QString& command);
    /// Runs a command for each line, and throws at the first that fails, which ends the test.
    void play(const QString& script);

    /// Ends the input and gives the exit status.
    int stop();
    /// Ends the client at once, as a phone's system ends a program: it finishes nothing that it was doing.
    void kill();
    /// Starts the client again on the same data folder, with the sandbox's present settings.
    void restart();

    /// Everything written to standard error, over all restarts.
    QString log() const;
    QString dataFolder() const { return folder_.filePath("data"); }

private:
    void start();
    [[noreturn]] void fail(const QString& reason) const;

    const Sandbox& sandbox_;
    DriverOptions options_;
    QTemporaryDir folder_;
    QProcess process_;
};

}  // namespace support
