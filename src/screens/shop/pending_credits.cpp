#include "screens/shop/pending_credits.h"

#include "core/log/logger.h"
#include "core/storage/mshared_object.h"

namespace screens {
namespace {

/// A store of its own, apart from the one that the rest of the client clears or rewrites.
constexpr auto STORE_NAME = "pending_credits";

/// Each entry, by purchase token: "userid" and "record" while the credit is awaited, and "consumed" once
/// the store has consumed the purchase. Files written before there were marks hold the first two alone.
constexpr auto USER = "userid";
constexpr auto RECORD = "record";
constexpr auto CONSUMED = "consumed";

Ptr<MSharedObject> store() {
    return MSharedObject::getLocal(STORE_NAME);
}

/// A copy of the entry with `key` set or, for an absent value, left out; absent when nothing is left.
Value changed(const Value& entry, const QString& key, const Value& value) {
    Value copy = Value::record();
    for (const auto& [name, field] : entry.fields()) {
        if (name != key)
            copy.set(name, field);
    }
    if (!value.isAbsent())
        copy.set(key, value);
    return copy.size() > 0 ? copy : Value();
}

void write(const Ptr<MSharedObject>& credits, const QString& token, const Value& entry) {
    if (entry.isAbsent())
        credits->data.remove(token);
    else
        credits->data.set(token, entry);
}

}  // namespace

bool PendingCredits::keep(const Value& record, const QString& userId) {
    const auto credits = store();
    const QString token = tokenOf(record);
    const Value before = credits->data[token];
    credits->data.set(token, changed(changed(before, USER, userId), RECORD, record));
    if (credits->flush())
        return true;
    write(credits, token, before);
    return false;
}

void PendingCredits::remove(const QString& purchaseToken) {
    const auto credits = store();
    const Value entry = credits->data[purchaseToken];
    if (!entry[RECORD].isPresent())
        return;
    write(credits, purchaseToken, entry[CONSUMED].isTruthy() ? Value::record({{CONSUMED, true}}) : Value());
    credits->flush();
}

QString PendingCredits::userOf(const QString& purchaseToken) {
    return store()->data[purchaseToken][USER].toText();
}

QList<Value> PendingCredits::of(const QString& userId) {
    QList<Value> records;
    for (const auto& [token, entry] : store()->data.fields()) {
        if (entry[RECORD].isPresent() && entry[USER].toText() == userId)
            records.append(entry[RECORD]);
    }
    return records;
}

bool PendingCredits::markConsumed(const QString& purchaseToken) {
    const auto credits = store();
    credits->data.set(purchaseToken, changed(credits->data[purchaseToken], CONSUMED, true));
    if (credits->flush())
        return true;
    Logger::ttrace("Billing: the mark of a consumed purchase could not be saved");
    return false;
}

bool PendingCredits::isConsumed(const QString& purchaseToken) {
    return store()->data[purchaseToken][CONSUMED].isTruthy();
}

void PendingCredits::forgetConsumedExcept(const QSet<QString>& listed) {
    const auto credits = store();
    bool forgot = false;
    for (const auto& [token, entry] : credits->data.fields()) {
        if (entry[CONSUMED].isTruthy() && !listed.contains(token)) {
            write(credits, token, changed(entry, CONSUMED, Value()));
            forgot = true;
        }
    }
    if (forgot)
        credits->flush();
}

}  // namespace screens
