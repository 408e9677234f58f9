#include "screens/shop/pending_credits.h"

#include "core/storage/mshared_object.h"

namespace screens {
namespace {

/// A store of its own, apart from the one that the rest of the client clears or rewrites.
constexpr auto STORE_NAME = "pending_credits";

Ptr<MSharedObject> store() {
    return MSharedObject::getLocal(STORE_NAME);
}

}  // namespace

bool PendingCredits::keep(const Value& record, const QString& userId) {
    const auto credits = store();
    const QString token = tokenOf(record);
    const Value before = credits->data[token];
    credits->data.set(token, Value::record({{"userid", userId}, {"record", record}}));
    if (credits->flush())
        return true;
    if (before.isPresent())
        credits->data.set(token, before);
    else
        credits->data.remove(token);
    return false;
}

void PendingCredits::remove(const QString& purchaseToken) {
    const auto credits = store();
    if (!credits->data[purchaseToken].isPresent())
        return;
    credits->data.remove(purchaseToken);
    credits->flush();
}

QString PendingCredits::userOf(const QString& purchaseToken) {
    return store()->data[purchaseToken]["userid"].toText();
}

QList<Value> PendingCredits::of(const QString& userId) {
    QList<Value> records;
    for (const auto& [token, entry] : store()->data.fields()) {
        if (entry["userid"].toText() == userId)
            records.append(entry["record"]);
    }
    return records;
}

}  // namespace screens
