// A named record of small values, kept in a file of the application storage.
#pragma once

#include "core/prelude.h"
#include "platform/base/value.h"
#include "platform/events/event_dispatcher.h"

namespace core {

class MSharedObject : public EventDispatcher {
public:
    /// The one store of that name. Every call reads its file again, over unsaved changes; a file that is
    /// missing or unreadable leaves `data` as it was.
    static Ptr<MSharedObject> getLocal(const QString& name);

    /// Changes reach the file only through `flush`.
    Value data = Value::record();

    /// Replaces the file, whole or not at all.
    /// False when the file could not be written; `data` keeps the changes all the same.
    bool flush() const;
    /// Empties `data` and deletes the file; does nothing while there is no file.
    void clear();
    /// Forgets this object: the next `getLocal` of its name makes a new one.
    void destroy();

private:
    template <class T, class... Args>
    friend Ptr<T> platform::make(Args&&...);

    explicit MSharedObject(QString path) : path_(std::move(path)) {}
    void read();

    QString path_;
};

}  // namespace core
