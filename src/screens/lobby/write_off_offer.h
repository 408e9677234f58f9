// Offers three days of VIP for what is left of a balance that the web service has written off.
#pragma once

#include "account/vip/request_vip.h"
#include "screens/prelude.h"

namespace screens {

class WriteOffOffer : public Object {
public:
    /// `historyRead` follows a readable answer to the check, and does not wait for an offer to appear.
    /// `bought` follows a successful purchase. Failures are only logged.
    WriteOffOffer(Callback<> historyRead, Callback<> bought)
        : historyRead_(std::move(historyRead)), bought_(std::move(bought)) {}

    void check();
    /// Replies that arrive afterwards are ignored.
    void dispose();

private:
    using Reader = void (WriteOffOffer::*)(const QString&);

    Ptr<AuthAPITirrasol> makeClient(Reader reader);
    void onHistory(const QString& text);
    void onPrices(const AnswerData& answer);
    void buy(int packId);
    void onPurchase(const QString& text);
    void logFailure(const QString& description);

    Callback<> historyRead_;
    Callback<> bought_;
    Ptr<AuthAPITirrasol> history_;
    Ptr<RequestVip> prices_;
    Ptr<AuthAPITirrasol> purchase_;
};

}  // namespace screens
