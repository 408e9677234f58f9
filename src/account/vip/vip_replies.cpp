#include "account/vip/vip_replies.h"

#include <algorithm>

#include "core/config/app_common_config_new.h"
#include "core/log/logger.h"
#include "core/utils/json_utils.h"

namespace account {

Value parsePaymentReply(const QString& text) {
    const auto log = [](const QString& reason) { Logger::ttrace("json parse error: " + reason); };
    return JSONUtils::parse(text, {Owner::process(), log});
}

std::optional<VipPrices> VipPrices::read(const QString& text) {
    const Value json = parsePaymentReply(text);
    if (!json.isPresent())
        return std::nullopt;
    if (json["result"].toNumber() != 1)
        return VipPrices();
    VipPrices prices{.result = true};
    for (const auto& [id, record] : json["prices"].fields())
        prices.packs.append({id, record});
    std::ranges::sort(prices.packs, {}, &VipPack::id);
    return prices;
}

std::optional<VipPurchase> VipPurchase::read(const QString& text) {
    const Value json = parsePaymentReply(text);
    if (!json.isPresent())
        return std::nullopt;
    const Value params = JSONUtils::returnValue(json, "params", {});
    return VipPurchase{.result = json["result"].isTruthy(),
                       .me = JSONUtils::returnValue(json, "me", true).isTruthy(),
                       .hasParams = params.isPresent(),
                       .hasStatus = params["status"].isPresent(),
                       .status = params["status"].toInt(),
                       .expire = params["expire"].toInt(),
                       .err = json["err"].toText()};
}

void VipPurchase::apply() const {
    AppCommonConfigNew::isVip = status;
    AppCommonConfigNew::setVipSecondsLeft(expire);
}

}  // namespace account
