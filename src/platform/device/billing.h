// The store's in-app billing: coin packs are bought, found again in the inventory, and consumed.
#pragma once

#include <QList>
#include <QString>

#include "platform/base/event_loop.h"
#include "platform/events/event.h"
#include "platform/events/event_dispatcher.h"

namespace platform {

/// A purchase that the store reports as owned and not yet consumed.
struct Purchase {
    QString developerPayload;
    QString itemId;
    QString itemType;
    /// The store's purchase data: JSON text, which `signature` signs as it stands.
    QString jsonData;
    QString orderId;
    double purchaseTime = 0;
    QString purchaseToken;
    /// Base64 of the store's RSA signature of `jsonData`.
    QString signature;

    bool operator==(const Purchase&) const = default;
};

/// Every answer of the service. Which members count depends on the type.
class BillingEvent : public Event {
public:
    static constexpr auto SERVICE_READY = "billingServiceReady";
    static constexpr auto NOT_SUPPORTED = "billingServiceNotSupported";
    static constexpr auto PURCHASE_SUCCEEDED = "purchaseSucceeded";
    static constexpr auto PURCHASE_FAILED = "purchaseFailed";
    static constexpr auto INVENTORY_LOADED = "inventoryLoaded";
    static constexpr auto INVENTORY_FAILED = "inventoryFailed";
    static constexpr auto CONSUME_SUCCEEDED = "consumeSucceeded";
    static constexpr auto CONSUME_FAILED = "consumeFailed";
    static constexpr auto ITEM_DETAILS_LOADED = "itemDetailsLoaded";
    static constexpr auto ITEM_DETAILS_FAILED = "itemDetailsFailed";

    explicit BillingEvent(std::string_view type) : Event(type) {}

    /// The item bought or consumed.
    QString itemId;
    /// Of a failure.
    int errorCode = 0;
    QString errorText;
    /// Of a loaded inventory: the verified purchases, in the store's order.
    QList<Purchase> purchases;
};

/// The device's billing service. As it stands, it is a device without one, which answers "not supported";
/// a back end derives from it. Every answer is dispatched later, on the event thread, never within the call.
class Billing : public EventDispatcher {
public:
    static Billing& current() { return *installed(); }
    static void install(Ptr<Billing> billing) { installed() = std::move(billing); }

    virtual bool isSupported() const { return false; }
    /// Answers SERVICE_READY or NOT_SUPPORTED. `publicKey` is the Base64 of the store's RSA public key, with
    /// which every purchase's signature is checked; a purchase whose signature fails is never reported.
    virtual void start(const QString& /*publicKey*/) {
        postToEventLoop({this, [this] { dispatch(BillingEvent(BillingEvent::NOT_SUPPORTED)); }});
    }
    virtual void loadInventory() {}
    virtual void buy(const QString& /*itemId*/) {}
    virtual void consume(const QString& /*itemId*/) {}

private:
    static Ptr<Billing>& installed() {
        static Ptr<Billing> billing = make<Billing>();
        return billing;
    }
};

}  // namespace platform
