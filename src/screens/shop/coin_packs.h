// The seven coin packs that the shop sells, as the store names them.
#pragma once

#include <QList>
#include <QMap>

#include "screens/prelude.h"

namespace screens {

struct CoinPack {
    /// The store's identifier.
    QString itemId;
    /// The slider's label.
    QString name;
    QString desc;
    int amount = 0;
};

/// By store identifier; the identifiers sort as text.
const QMap<QString, CoinPack>& itemList();
/// The packs from the smallest to the largest: slider stop i is entry i.
QList<CoinPack> chargeItems();
/// Null for an identifier that is none of the packs.
const CoinPack* findPack(const QString& itemId);

}  // namespace screens
