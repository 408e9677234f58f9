/*
 * Keeps each named set as one JSON file that is read afresh on every call, so handles share no
 * state in memory, and a change to one key rewrites the whole file.
 */
#include "platform/storage/key_value_store.h"

#include "platform/base/json.h"
#include "platform/net/url.h"
#include "platform/storage/files.h"

namespace platform {
namespace {

Value load(const QString& path) {
    return parseJson(Files::read(path).value_or(QByteArray())).value_or(Value());
}

}  // namespace

KeyValueStore::KeyValueStore(const QString& name)
    : path_(Files::storagePath("stores/" + percentEncode(name) + ".json")) {}

Value KeyValueStore::get(const QString& key) const {
    return load(path_)[key];
}

bool KeyValueStore::set(const QString& key, const Value& value) {
    Value values = load(path_);
    values.set(key, value);
    return Files::write(path_, toJson(values));
}

bool KeyValueStore::clear() {
    // A store that was never written counts as cleared.
    return !Files::exists(path_) || Files::remove(path_);
}

}  // namespace platform
