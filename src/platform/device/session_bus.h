// The desktop's message bus, over which the keyring and the screen saver are reached.
#pragma once

#include <QFileInfo>
#include <QString>

namespace platform {

/// Ask before using the bus: where there is none, the bus libraries would try to launch one.
inline bool hasSessionBus() {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address.startsWith("unix:") || address.startsWith("tcp:");
    const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtimeFolder.isEmpty() && QFileInfo::exists(runtimeFolder + "/bus");
}

}  // namespace platform
