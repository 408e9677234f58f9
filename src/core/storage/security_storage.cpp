/*
 * Keeps texts in the system keyring as UTF-8 and reads them back.
 */
#include "core/storage/security_storage.h"

#include "platform/storage/keyring.h"

namespace core {

bool SecurityStorage::save(const QString& key, const QString& text) {
    return Keyring::set(key, text.toUtf8());
}

SecurityStorage::Item SecurityStorage::load(const QString& key) {
    // An empty key counts as not found, and the keyring is not asked.
    const auto secret = key.isEmpty() ? std::nullopt : Keyring::get(key);
    return secret ? Item{true, QString::fromUtf8(*secret)} : Item{};
}

bool SecurityStorage::destroy() {
    return Keyring::clear();
}

}  // namespace core
