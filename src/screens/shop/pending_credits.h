// Credit records that the web service has not yet answered for, and the purchases consumed at the store,
// kept on disk across restarts.
#pragma once

#include <QList>
#include <QSet>

#include "platform/base/value.h"
#include "screens/prelude.h"

namespace screens {

/// A record is written before its purchase is consumed at the store and removed once the web service has
/// answered for it, so coins that were paid for survive a lost reply or a program that ends on the way.
///
/// The store consumes by item, not by purchase, and an inventory that it worked out before a consume may
/// arrive after it. So a purchase is marked consumed as soon as the store says so, and the mark outlives
/// the record until an inventory no longer lists the purchase: consuming it again would take whatever
/// newer purchase of the same pack the store owns by then. Records and marks are known by purchase token.
///
/// The paying user's id signs that user in, so the disk holds only a digest of it: enough to find a user's
/// own records, which are sent again only while that user is signed in. The id itself is known for the
/// records kept or read in this run alone.
class PendingCredits {
public:
    /// Replaces a record of the same purchase. False, with nothing kept, when the disk refused it.
    static bool keep(const Value& record, const QString& userId);
    /// The web service has answered for the purchase: its record goes, and a mark that it was consumed stays.
    static void remove(const QString& purchaseToken);
    /// The records of that user, oldest first.
    static QList<Value> of(const QString& userId);
    /// Whom the record of that purchase credits; empty when there is none, or when it was kept in an earlier
    /// run and so credits whoever it is sent for.
    static QString userOf(const QString& purchaseToken);

    /// False when the disk refused the mark.
    static bool markConsumed(const QString& purchaseToken);
    static bool isConsumed(const QString& purchaseToken);
    /// Drops the marks of the purchases that an inventory no longer lists. The inventories arrive in the
    /// order asked, so none after it will list them again.
    static void forgetConsumedExcept(const QSet<QString>& listed);

    static QString tokenOf(const Value& record) { return record["purchaseToken"].toText(); }
};

}  // namespace screens
