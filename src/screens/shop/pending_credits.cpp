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

void PendingCredits::keep(const Value& record, const QString& userId) {
    const auto credits = store();
    credits->data.set(tokenOf(record), Value::record({{"userid", userId}, {"record", record}}));
    credits->flush();
}

void PendingCredits::remove(const QString& purchaseToken) {
    const auto credits = store();
    if (!credits->data[purchaseToken].isPresent())
        return;
    credits->data.remove(purchaseToken);
    credits->flush();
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
