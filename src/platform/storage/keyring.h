// The encrypted store: secrets in the system keyring, and nowhere else.
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "platform/base/callback.h"

namespace platform {

/// The keyring answers slowly, so all secrets share one entry (one for each application storage) that is
/// read at start and written behind.
class Keyring {
public:
    /// Starts reading the entry; `done` comes when the keyring has answered or has turned out to be missing.
    static void open(Callback<> done = {});
    /// Calls back once `open` has finished: at once, unless it is still under way.
    static void whenOpen(Callback<> done);
    /// False where there is no keyring, and until `open` has finished.
    static bool isSupported();

    static std::optional<QByteArray> get(const QString& key);
    /// The changes answer false, and do nothing, when the keyring is not supported.
    static bool set(const QString& key, const QByteArray& secret);
    static bool clear();

    /// Whether a change is still on its way to the keyring; the program waits for that before it exits.
    static bool isWriting();
};

}  // namespace platform
