// A real, empty and unlocked keyring on a private session bus, for the length of one test.
#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace support {

/// Make it before `Keyring::open`, once in a test, and let it go last: the process is bound to the first
/// bus that it meets, and ends if it handles events after that bus has gone.
class KeyringDaemon {
public:
    KeyringDaemon();
    ~KeyringDaemon();

private:
    QTemporaryDir home_;
    QProcess session_;
};

}  // namespace support
