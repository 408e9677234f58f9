// What the payment service says about the VIP status: its prices, and the outcome of a purchase.
#pragma once

#include <optional>

#include "account/prelude.h"
#include "platform/base/value.h"

namespace account {

/// The value of a payment service's reply. A text that is no JSON is logged and gives an absent value.
Value parsePaymentReply(const QString& text);

struct VipPack {
    QString id;
    /// The whole price record, which an order sends back.
    Value record;

    /// In coins, as the server wrote it.
    QString price() const { return record["PRICE"].toText(); }
};

struct VipPrices {
    /// Nothing for a text that is no JSON.
    static std::optional<VipPrices> read(const QString& text);

    bool result = false;
    /// For three, ten and thirty days: the order of their ids as text, "12" before "7". None without
    /// `result`.
    QList<VipPack> packs;
};

struct VipPurchase {
    /// Nothing for a text that is no JSON.
    static std::optional<VipPurchase> read(const QString& text);

    /// Whether the buyer has gained the status.
    bool isGranted() const { return result && me && status == 1; }
    /// Makes `status` and `expire` the user's VIP state.
    void apply() const;

    bool result = false;
    bool me = true;  ///< False for a gift.
    bool hasParams = false;
    /// Whether the reply states a status at all.
    bool hasStatus = false;
    int status = 0;
    int expire = 0;  ///< Seconds from now.
    QString err;     ///< The reason for a refusal, if one was given.
};

}  // namespace account
