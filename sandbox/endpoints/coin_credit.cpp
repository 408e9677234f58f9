// The account service's coin credit: a purchase of the store turns into coins on the buyer's balance, once.

#include <algorithm>

#include "endpoints/account_api.h"

namespace sandbox {
namespace {

struct CoinPack {
    std::string_view itemId;
    std::int64_t coins;
};

constexpr CoinPack coinPacks[] = {{"tzc_30", 30},   {"tzc_90", 90},   {"tzc_150", 150},  {"tzc_300", 300},
                                  {"tzc_600", 600}, {"tzc_900", 900}, {"tzc_1500", 1500}};

std::string textOf(const Json& record, const char* name) {
    return record.is_object() && record.contains(name) && record[name].is_string()
               ? record[name].get<std::string>()
               : "";
}

/// The purchase data that `details` carries, if the store signed it. The data comes as a record, which the
/// store wrote with its keys in order and no spaces: written so again, it gives back the signed bytes.
std::optional<Json> signedPurchase(const Site& site, const Json& details) {
    if (!details.is_object() || !details.contains("jsonData") || !details["jsonData"].is_object())
        return std::nullopt;
    const Json& data = details["jsonData"];
    if (!site.storeKey.signs(data.dump(), textOf(details, "signature")))
        return std::nullopt;
    return data;
}

/// The coins that a signed purchase is worth, when the request claims what the purchase says.
std::optional<std::int64_t> coinsOf(const Json& purchase, const Json& details, std::int64_t amount) {
    const std::string itemId = textOf(purchase, "itemId");
    const auto pack = std::ranges::find(coinPacks, std::string_view(itemId), &CoinPack::itemId);
    if (pack == std::end(coinPacks) || pack->coins != amount || textOf(details, "itemId") != itemId)
        return std::nullopt;
    return pack->coins;
}

Reply addBalance(Site& site, const Fields& fields) {
    const Account buyer = requiredUser(site, fields);
    const std::int64_t amount = requiredNumber(fields, "amount", 1);
    const Json details = Json::parse(requiredText(fields, "details"), nullptr, false);
    if (details.is_discarded())
        return apiReply(Code::BadParameter);

    const std::optional<Json> purchase = signedPurchase(site, details);
    const std::optional<std::int64_t> coins = purchase ? coinsOf(*purchase, details, amount) : std::nullopt;
    const std::string orderId = purchase ? textOf(*purchase, "orderId") : "";
    if (!coins || orderId.empty())
        return apiReply(Code::PurchaseFailed);
    if (!site.accounts.credit(buyer.id, orderId, *coins))
        return apiReply(Code::TransactionExists);
    return apiReply(Code::Success, {{"balance", site.accounts.byId(buyer.id)->balance}});
}

}  // namespace

void addCoinCredit(Site& site) {
    postSigned(site, "/mobile-api/add-balance", addBalance);
}

}  // namespace sandbox
