// The billing service of the sandbox's store, reached over HTTPS: what stands in for a phone's store here.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "platform/device/billing.h"
#include "platform/net/http.h"

struct evp_pkey_st;

namespace platform {

/// Trusts a purchase only when the store's key signs its data; a purchase whose signature fails is never
/// reported, neither as bought nor as owned. Each call is answered once, later, on the event thread.
class SandboxBilling : public Billing {
public:
    /// `host` is the store's "name[:port]".
    explicit SandboxBilling(QString host) : host_(std::move(host)) {}

    /// Whether `publicKey` is the Base64 of an RSA-2048 public key in the subject-public-key-info form.
    static bool isPublicKey(const QString& publicKey);

    bool isSupported() const override { return true; }
    void start(const QString& publicKey) override;
    void loadInventory() override;
    void buy(const QString& itemId) override;
    void consume(const QString& itemId) override;

    /// What the store answered, or the code of a failure to reach it or to read it.
    struct Answer {
        int code = 0;
        QString text;
        Value reply;
    };

private:
    using Reader = void (SandboxBilling::*)(const QString& itemId, const Answer& answer);

    void ask(const QString& operation, const QString& itemId, Reader read);
    void onBought(const QString& itemId, const Answer& answer);
    void onInventory(const QString& itemId, const Answer& answer);
    void onConsumed(const QString& itemId, const Answer& answer);

    std::optional<Purchase> verified(const Value& owned) const;
    void answer(const BillingEvent& event);

    QString host_;
    std::shared_ptr<evp_pkey_st> key_;
};

}  // namespace platform
