// Buying coin packs at the store and having the web service credit them: buy, inventory, consume, credit.
#pragma once

#include <QSet>

#include "platform/device/billing.h"
#include "platform/net/http.h"
#include "screens/base/panel_view.h"

namespace screens {

using platform::Billing;
using platform::BillingEvent;
using platform::Purchase;

/// The state of the store's answers, once per run beside the billing service: whichever shop screen is
/// shown, or none, the answers and the credit replies are handled here. A service installed anew starts
/// with a new state, as a new run of the program would.
///
/// Each credit record is kept in `PendingCredits` from before its purchase is consumed until the web
/// service has answered for it; every inventory answer sends again those whose purchase the store no longer
/// reports. A record on its way, to the store or to the web service, is never replaced by a later answer.
///
/// The store consumes an item, not a purchase, so a credit carries the record of the purchase consumed
/// only while no purchase is consumed twice: one that was consumed, or whose credit is on its way, is never
/// consumed again, though an answer that the store worked out before its consume may still list it.
class CoinBilling : public Object {
public:
    /// The add-balance code that the user is told about.
    static constexpr int PURCHASE_HACKED = 13;

    static CoinBilling& instance();
    static bool isSupported() { return Billing::current().isSupported(); }

    bool isBillingServiceCreated() const { return created_; }
    /// Once per run, on a device with billing.
    void createBillingService();
    /// Unless an inventory request is outstanding.
    void reloadInventory();
    void buy(const QString& itemId);
    /// Consumes the purchase of a record that was chosen from a list, and then credits it.
    void consumeChosen(const Value& record);
    /// The panel whose balance is asked anew after a credit: that of the shop screen built last.
    void setPanel(const Ptr<PanelView>& panel) { panel_ = panel; }

    /// The record that the add-balance request carries as `details`.
    static Value creditRecord(const Purchase& purchase);
    /// Sends the add-balance request for the record, on behalf of the user signed in.
    void tryTransferMoney(const Value& record);
    static QString creditedUser(const QString& purchaseToken);

private:
    void listen(Billing& billing);
    void onServiceReady();
    void onPurchaseSucceeded();
    void onPurchaseFailed(const BillingEvent& event);
    void onInventoryLoaded(const BillingEvent& event);
    void takeUpInventory(const QList<Purchase>& owned);
    void onInventoryFailed();
    void onConsumeSucceeded(const BillingEvent& event);
    void onConsumeFailed(const BillingEvent& event);
    void onLogOnly(const BillingEvent& event);

    void resendCredits(const QSet<QString>& listed);
    /// On disk, or in this run should the disk have refused the mark.
    bool isConsumed(const QString& purchaseToken) const;
    /// Whether consuming the purchase's item at the store would take that very purchase.
    bool mayConsume(const QString& purchaseToken) const;
    void consume(const Value& record);
    void onTransferHandler(const QString& purchaseToken, const HttpResponse& reply);
    void onCredited();
    /// Through the shop's panel while it is shown, or else by a request of its own.
    void refreshBalance();
    void onBalanceReply(const QString& text);
    void onChargeSuccessHandler();

    bool created_ = false;
    bool loadInventoryEventHandled_ = true;
    bool itemPurchased_ = false;
    /// A purchase succeeded while a load was under way, whose answer may not list it.
    bool purchaseMayBeMissing_ = false;
    /// The record whose purchase is being consumed; absent when none is.
    Value selectedObj_;
    int purchasesLength_ = 0;
    /// The purchase tokens of the add-balance requests under way.
    QSet<QString> sending_;
    /// The purchases consumed in this run that the store may still list.
    QSet<QString> consumedHere_;
    /// Purchases whose consume failed while a load was under way: the store may have consumed them after
    /// all, and the answer to that load cannot tell. Later loads can.
    QSet<QString> doubtful_;
    Weak<PanelView> panel_;
};

}  // namespace screens
