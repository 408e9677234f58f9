// Every test runs off screen, on a frozen clock, with an application storage of its own.

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include "platform/base/log.h"
#include "platform/window/application.h"

/// Qt Multimedia does not free its connection to the sound server when no server answers.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libpulse.so";
}

/// The leak check's reading of the thread-local blocks of libraries loaded later goes wrong with this
/// system's C library: it finds a block that spans gigabytes and crashes on it. Those blocks are then not
/// searched for pointers, which can only make the check report more, never less.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    using namespace platform;
    testing::InitGoogleMock(&argc, argv);

    const QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    // Keeps the tests away from the keyring and the desktop of whoever runs them.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");

    const Application application("tirrasol-tests", "1.0.0", Application::Display::Offscreen);
    Clock::freeze();
    setFaultObserver(
        [](const QString& fault) { ADD_FAILURE() << "A handler threw: " << fault.toStdString(); });
    return RUN_ALL_TESTS();
}
