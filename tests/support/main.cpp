// Every test runs off screen, on a frozen clock, with an application storage of its own.

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include "platform/base/log.h"
#include "platform/window/application.h"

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
