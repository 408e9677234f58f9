/*
 * Builds the table of packs from a list of amounts on first use, and answers every lookup from
 * that one table.
 */
#include "screens/shop/coin_packs.h"

#include <algorithm>

namespace screens {
namespace {

CoinPack pack(int amount) {
    const QString coins = QString::number(amount);
    return {"tzc_" + coins, coins + " TZC", coins + " Tirrasol Coins (TZC)", amount};
}

}  // namespace

const QMap<QString, CoinPack>& itemList() {
    static const QMap<QString, CoinPack> packs = [] {
        QMap<QString, CoinPack> byId;
        for (const int amount : {30, 90, 150, 300, 600, 900, 1500})
            byId.insert(pack(amount).itemId, pack(amount));
        return byId;
    }();
    return packs;
}

QList<CoinPack> chargeItems() {
    QList<CoinPack> packs = itemList().values();
    // The map's text order puts tzc_1500 before tzc_30, so the slider's order needs this sort by
    // amount.
    std::ranges::sort(packs, {}, &CoinPack::amount);
    return packs;
}

const CoinPack* findPack(const QString& itemId) {
    const auto found = itemList().find(itemId);
    // Points into the static table, so callers must not delete it.
    return found == itemList().end() ? nullptr : &*found;
}

}  // namespace screens
