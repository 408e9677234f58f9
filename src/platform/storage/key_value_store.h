// A named set of small values that survives a restart.
#pragma once

#include "platform/base/value.h"

namespace platform {

/// A handle: all handles of one name see the same values, and every change is written at once. The stores
/// lie in a folder of their own in the application storage. An unreadable one reads as empty.
class KeyValueStore {
public:
    explicit KeyValueStore(const QString& name);

    Value get(const QString& key) const;
    /// The changes answer whether they reached the disk.
    bool set(const QString& key, const Value& value);
    bool clear();

private:
    QString path_;
};

}  // namespace platform
