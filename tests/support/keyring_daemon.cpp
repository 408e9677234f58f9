#include "support/keyring_daemon.h"

#include <stdexcept>

namespace support {
namespace {

/// Prints the bus's address once the keyring is on it, and lasts until its input ends.
constexpr auto SESSION = R"(
    printf test | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null &
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.GetNameOwner string:org.freedesktop.secrets >/dev/null; do
        kill -0 $! || exit 1
        sleep 0.02
    done
    echo "$DBUS_SESSION_BUS_ADDRESS"
    cat
    kill $!
    wait
)";

}  // namespace

KeyringDaemon::KeyringDaemon() {
    QProcessEnvironment environment;
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    environment.insert("HOME", home_.path());
    environment.insert("XDG_RUNTIME_DIR", home_.path());
    session_.setProcessEnvironment(environment);
    session_.start("dbus-run-session", {"--", "sh", "-c", SESSION});
    if (!session_.waitForReadyRead())
        throw std::runtime_error("No keyring came up: " + session_.readAllStandardError().toStdString());
    qputenv("DBUS_SESSION_BUS_ADDRESS", session_.readLine().trimmed());
    // On another desktop the client would look for that desktop's own wallet.
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
}

KeyringDaemon::~KeyringDaemon() {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    session_.closeWriteChannel();
    session_.waitForFinished();
}

}  // namespace support
