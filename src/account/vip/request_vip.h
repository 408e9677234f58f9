// Asks the web service what the VIP status costs.
#pragma once

#include "account/api/auth_api_tirrasol.h"
#include "account/vip/vip_replies.h"

namespace account {

struct AnswerData {
    /// The request failed in transport.
    const bool error;
    /// The text of the reply, which `VipPrices` reads, or the description of the transport error.
    const QString result;
};

class RequestVip : public Object {
public:
    using Report = Callback<const AnswerData&>;

    explicit RequestVip(Report callback) : callback_(std::move(callback)) {}

    void getData();
    /// A reply that arrives afterwards is ignored.
    void dispose();

private:
    void init() override;
    void onComplete(const QString& text);
    void onError(const QString& description);

    Report callback_;
    Ptr<AuthAPITirrasol> api_;
};

}  // namespace account
