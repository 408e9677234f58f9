// Credit records that the web service has not yet answered for, kept on disk across restarts.
#pragma once

#include <QList>

#include "platform/base/value.h"
#include "screens/prelude.h"

namespace screens {

/// A record is written before its purchase is consumed at the store and removed once the web service has
/// answered for it, so coins that were paid for survive a lost reply or a program that ends on the way.
/// Records are known by their purchase token.
class PendingCredits {
public:
    /// Replaces a record of the same purchase. False, with nothing kept, when the disk refused it.
    static bool keep(const Value& record, const QString& userId);
    static void remove(const QString& purchaseToken);
    /// The records of that user, oldest first.
    static QList<Value> of(const QString& userId);
    /// Whom the record of that purchase credits; empty when there is none.
    static QString userOf(const QString& purchaseToken);

    static QString tokenOf(const Value& record) { return record["purchaseToken"].toText(); }
};

}  // namespace screens
