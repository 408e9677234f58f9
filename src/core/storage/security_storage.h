// Texts that must stay secret, such as the remembered password. They go to the system keyring or nowhere.
#pragma once

#include <QString>

#include "core/prelude.h"

namespace core {

/// The store is not supported where there is no keyring, and until `Keyring::open` has finished.
class SecurityStorage {
public:
    struct Item {
        /// Whether there is such an item.
        bool result = false;
        QString value = {};
    };

    /// False, with nothing stored, when the store is not supported.
    static bool save(const QString& key, const QString& text);
    static Item load(const QString& key);
    /// Removes every item; false when the store is not supported.
    static bool destroy();
};

}  // namespace core
