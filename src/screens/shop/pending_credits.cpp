#include "screens/shop/pending_credits.h"

#include <QHash>

#include "core/log/logger.h"
#include "core/storage/mshared_object.h"
#include "platform/base/digest.h"

namespace screens {
namespace {

/// A store of its own, apart from the one that the rest of the client clears or rewrites.
constexpr auto STORE_NAME = "pending_credits";

/// Each entry, by purchase token: "user" and "record" while the credit is awaited, and "consumed" once
/// the store has consumed the purchase. Files written before there were marks hold the first two alone.
/// The user's id is what the session check signs in with, so the file keeps only a digest of it, enough to
/// tell whose records they are; files written before that held the id itself as "userid".
constexpr auto USER = "user";
constexpr auto CLEAR_USER = "userid";
constexpr auto RECORD = "record";
constexpr auto CONSUMED = "consumed";

/// Whom each record credits, for the records kept or read in this run and never on disk: somebody else
/// may sign in while a credit is on its way.
QHash<QString, QString>& payers() {
    static QHash<QString, QString> byToken;
    return byToken;
}

QString digestOf(const QString& userId) {
    return platform::sha256Hex("tirrasol pending credit of " + userId);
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

/// An older file's ids in the clear become digests, and are remembered for this run alone.
void hideClearUsers(const Ptr<MSharedObject>& credits) {
    bool hid = false;
    for (const auto& [token, entry] : credits->data.fields()) {
        const Value clear = entry[CLEAR_USER];
        if (clear.isAbsent())
            continue;
        payers().insert(token, clear.toText());
        credits->data.set(token,
                          changed(changed(entry, CLEAR_USER, Value()), USER, digestOf(clear.toText())));
        hid = true;
    }
    if (hid && !credits->flush())
        Logger::ttrace("Billing: the credit records could not be saved without their users' ids");
}

Ptr<MSharedObject> store() {
    const auto credits = MSharedObject::getLocal(STORE_NAME);
    hideClearUsers(credits);
    return credits;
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
    credits->data.set(token, changed(changed(before, USER, digestOf(userId)), RECORD, record));
    if (credits->flush()) {
        payers().insert(token, userId);
        return true;
    }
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
    payers().remove(purchaseToken);
}

QString PendingCredits::userOf(const QString& purchaseToken) {
    // Reading the store first turns the ids of an older file into digests, and so makes them known here.
    return store()->data[purchaseToken][RECORD].isPresent() ? payers().value(purchaseToken) : QString();
}

QList<Value> PendingCredits::of(const QString& userId) {
    QList<Value> records;
    const QString user = digestOf(userId);
    for (const auto& [token, entry] : store()->data.fields()) {
        if (entry[RECORD].isPresent() && entry[USER].toText() == user)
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
