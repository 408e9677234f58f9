/*
 * Runs the client as a child process that takes one command per line on its input and answers each
 * with a line of JSON. Construction starts it, `run` and `play` talk to it, and `stop` ends it by
 * closing its input. Its error output gathers in one log file, which is quoted whenever something
 * fails.
 */
#include "support/driver.h"

#include "platform/storage/files.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace support {
namespace {

constexpr int TIME_LIMIT_MS = 60'000;

}  // namespace

QProcessEnvironment isolatedEnvironment(const Environment& extra) {
    auto environment = QProcessEnvironment::systemEnvironment();
    // `keys()` returns a copy, so removing entries inside the loop is harmless.
    for (const QString& name : environment.keys()) {
        if (name.startsWith("TIRRASOL_") || name.endsWith("DISPLAY") || name == "QT_QPA_PLATFORM")
            environment.remove(name);
    }
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    // Goes last, so the caller's values survive the removal above and win over inherited ones.
    for (const auto& [name, value] : extra.asKeyValueRange())
        environment.insert(name, value);
    return environment;
}

Driver::Driver(const Sandbox& sandbox, DriverOptions options)
    : sandbox_(sandbox), options_(std::move(options)) {
    start();
}

Driver::~Driver() {
    stop();
}

platform::Value Driver::run(const QString& command) {
    if (command.trimmed().isEmpty() || command.trimmed().startsWith('#'))
        return {};
    process_.write(command.toUtf8() + '\n');
    // Looks at the buffer first, since waiting reports only new data. A partial line loops again,
    // so the time limit applies to each wait, not to the whole reply.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(TIME_LIMIT_MS))
            fail("No reply to: " + command);
    }
    const auto reply = platform::parseJson(process_.readLine());
    if (!reply)
        fail("No JSON in reply to: " + command);
    return *reply;
}

// Stops at the first reply with an "error" by throwing; later commands are not sent.
void Driver::play(const QString& script) {
    for (const QString& command : script.split('\n')) {
        if (const platform::Value reply = run(command); reply.has("error"))
            fail(command.trimmed() + ": " + reply["error"].toText());
    }
}

int Driver::stop() {
    // Makes a second call harmless, as when the destructor follows `stop` or `kill`: the checks
    // below are then skipped.
    if (process_.state() == QProcess::NotRunning)
        return process_.exitCode();
    process_.closeWriteChannel();
    if (!process_.waitForFinished(TIME_LIMIT_MS)) {
        process_.kill();
        process_.waitForFinished();
    }
    // A client killed above for hanging fails here too, as it did not exit normally. The log spans
    // restarts, so an earlier sanitizer report also counts.
    EXPECT_TRUE(process_.exitStatus() == QProcess::NormalExit && !log().contains("Sanitizer")) << log();
    return process_.exitCode();
}

void Driver::kill() {
    process_.kill();
    process_.waitForFinished(TIME_LIMIT_MS);
}

void Driver::restart() {
    stop();
    start();
}

QString Driver::log() const {
    return QString::fromUtf8(platform::Files::read(folder_.filePath("log")).value_or(""));
}

void Driver::start() {
    Environment settings = sandbox_.env();
    settings.insert("TIRRASOL_DATA_DIR", dataFolder());
    settings.insert("TIRRASOL_CAMERA", "pattern");
    // Inserted last, so a test's own settings replace the defaults above.
    settings.insert(options_.environment);
    process_.setProcessEnvironment(isolatedEnvironment(settings));
    // Append keeps the output from before a `restart`.
    process_.setStandardErrorFile(folder_.filePath("log"), QIODevice::Append);
    process_.start(BUILD_DIR "/bin/tirrasol-drive",
                   {"--size", QString("%1x%2").arg(options_.size.width()).arg(options_.size.height())});
    if (!process_.waitForStarted(TIME_LIMIT_MS))
        fail("tirrasol-drive did not start: " + process_.errorString());
}

void Driver::fail(const QString& reason) const {
    throw std::runtime_error((reason + "\nThe client's log:\n" + log()).toStdString());
}

}  // namespace support
