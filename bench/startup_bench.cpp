// How long a fresh client takes to show something, against a bare Qt window of the same size. Both open real
// windows when there is a display, as `./check bench` provides: off screen there is no connection to a
// display server, no window to map and no picture to hand over, so the bare window is mostly the start of a
// process, and the client's own steps would be held against a baseline that no user ever sees.

#include <limits>
#include <vector>

#include "bench.h"
#include "support/sandbox.h"

namespace {

constexpr int ROUNDS = 15;
constexpr int PATIENCE_MS = 20'000;

/// The bench itself runs off screen; its probes do so only when there is no display.
bool onScreen() {
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

QProcessEnvironment environmentFor(const support::Sandbox& sandbox, const QString& dataFolder) {
    auto environment = QProcessEnvironment::systemEnvironment();
    if (onScreen())
        environment.remove("QT_QPA_PLATFORM");
    for (const auto& [name, value] : sandbox.env().asKeyValueRange())
        environment.insert(name, value);
    environment.insert("TIRRASOL_DATA_DIR", dataFolder);
    // Keeps the client away from the keyring of whoever runs the benchmark.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return environment;
}

/// From the launch of a probe until it reports its paint; endless if it never does.
double millisecondsOf(const QString& probe, const QStringList& arguments,
                      const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    bool painted = false;
    const double nanoseconds = bench::nanosecondsOf([&] {
        process.start(BUILD_DIR "/bench/probes/" + probe, arguments);
        painted = process.waitForReadyRead(PATIENCE_MS);
    });
    process.kill();
    process.waitForFinished();
    return painted ? nanoseconds / 1e6 : std::numeric_limits<double>::infinity();
}

/// Times the client until it has painted the node named `node`. All rounds share one data folder, so all
/// but the first find the downloads in place.
bench::Result timeUntil(const QString& node, const std::string& what, double target) {
    const support::Sandbox sandbox(BUILD_DIR "/www");
    const QTemporaryDir data;
    const QProcessEnvironment environment = environmentFor(sandbox, data.path());

    std::vector<double> client;
    std::vector<double> bare;
    for (int round = 0; round < ROUNDS; ++round) {
        client.push_back(millisecondsOf("client-probe", {node}, environment));
        bare.push_back(millisecondsOf("bare-window-probe", {}, environment));
    }
    const std::string where = onScreen() ? ", on X" : ", off screen";
    return {what + where + ", against a bare window", "ms", bench::median(client), bench::median(bare),
            target};
}

const bool added = bench::add("startup", [] { return timeUntil("logo", "Splash at 1920x1080", 2); }) &&
                   bench::add("startup", [] { return timeUntil("login_field", "Sign-in form, warm", 5); });

}  // namespace
