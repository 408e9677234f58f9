#include "core/storage/mshared_object.h"

#include <QHash>

#include "platform/base/json.h"
#include "platform/storage/files.h"

namespace core {
namespace {

/// By the path of their files.
QHash<QString, Ptr<MSharedObject>> stores;

/// The first dot gives way, because the download folder beside the file has the store's very name.
QString fileNameOf(QString name) {
    if (const qsizetype dot = name.indexOf('.'); dot >= 0)
        name[dot] = '_';
    return name;
}

}  // namespace

Ptr<MSharedObject> MSharedObject::getLocal(const QString& name) {
    const QString path = Files::storagePath(fileNameOf(name));
    Ptr<MSharedObject>& store = stores[path];
    if (!store)
        store = make<MSharedObject>(path);
    store->read();
    return store;
}

bool MSharedObject::flush() const {
    return Files::write(path_, toJson(data));
}

void MSharedObject::clear() {
    if (!Files::exists(path_))
        return;
    data = Value::record();
    Files::remove(path_);
}

void MSharedObject::destroy() {
    const auto self = share(this);
    if (stores.value(path_) == self)
        stores.remove(path_);
}

void MSharedObject::read() {
    const auto stored = parseJson(Files::read(path_).value_or(QByteArray()));
    if (stored && stored->isRecord())
        data = *stored;
}

}  // namespace core
