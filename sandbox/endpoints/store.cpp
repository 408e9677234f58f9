// The store from which the client buys coin packs, as a phone's store would sell them: one buyer, the
// device, whose owned purchases stay owned across restarts until they are consumed.
//
// Each endpoint takes a form and answers {"code": 0, ...} or {"code": N, "message": TEXT}; a test makes it
// fail with any code by scripting such a body.
//
//   /store/buy        itemId, developerPayload (may be left out); answers "purchase": an owned purchase
//   /store/inventory  answers "purchases": the owned purchases, oldest first
//   /store/consume    itemId
//
// An owned purchase is {"purchaseData": TEXT, "signature": BASE64}, where the data is the JSON text of a
// record (developerPayload, itemId, itemType, orderId, purchaseTime in milliseconds, purchaseToken) written
// with its keys in order and no spaces, and the signature is the store key's signature of those very bytes.

#include <chrono>
#include <mutex>
#include <set>

#include "database.h"
#include "encoding.h"
#include "endpoints/endpoints.h"
#include "http/json.h"

namespace sandbox {
namespace {

enum StoreCode {
    Bought = 0,
    ItemUnavailable = 4,
    AlreadyOwned = 7,
    NotOwned = 8,
};

/// The seven coin packs, and one item that is no coin pack, as a store may well hold for an application.
const std::set<std::string> catalogue = {"tzc_30",  "tzc_90",  "tzc_150",  "tzc_300",
                                         "tzc_600", "tzc_900", "tzc_1500", "gift_box"};

constexpr std::size_t tokenLength = 32;
constexpr std::size_t orderLength = 20;

std::int64_t nowInMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Reply storeReply(StoreCode code, const std::string& message, Json content = Json::object()) {
    content["code"] = code;
    if (code != Bought)
        content["message"] = message;
    return jsonReply(content);
}

class Store {
public:
    Store(const Site& site)
        : key_(site.storeKey), database_(site.state.path("store.db"), Database::Access::Write) {
        database_.run("PRAGMA synchronous = OFF");
        database_.run(
            "CREATE TABLE IF NOT EXISTS owned (itemId TEXT PRIMARY KEY, purchaseData TEXT, signature TEXT)");
    }

    Reply buy(const Request& request) {
        const Fields fields = request.parameters();
        const std::string itemId = fields.contains("itemId") ? fields.at("itemId") : "";
        if (!catalogue.contains(itemId))
            return storeReply(ItemUnavailable, "This item is not for sale");
        const Json data = {
            {"developerPayload", fields.contains("developerPayload") ? fields.at("developerPayload") : ""},
            {"itemId", itemId},
            {"itemType", "inapp"},
            {"orderId", "TS." + randomCode(orderLength)},
            {"purchaseTime", nowInMilliseconds()},
            {"purchaseToken", randomCode(tokenLength)},
        };
        const std::string text = data.dump();
        const Json purchase = {{"purchaseData", text}, {"signature", key_.sign(text)}};
        const std::lock_guard lock(mutex_);
        const auto added = database_.run(
            "INSERT INTO owned VALUES (:itemId, :purchaseData, :signature) ON CONFLICT DO NOTHING RETURNING "
            "itemId",
            {{"itemId", itemId}, {"purchaseData", text}, {"signature", purchase["signature"]}});
        if (added.empty())
            return storeReply(AlreadyOwned, "This item is already owned");
        return storeReply(Bought, "", {{"purchase", purchase}});
    }

    Reply inventory(const Request&) {
        const std::lock_guard lock(mutex_);
        return storeReply(
            Bought, "",
            {{"purchases", database_.run("SELECT purchaseData, signature FROM owned ORDER BY rowid")}});
    }

    Reply consume(const Request& request) {
        const Fields fields = request.parameters();
        const std::lock_guard lock(mutex_);
        const auto consumed =
            database_.run("DELETE FROM owned WHERE itemId = :itemId RETURNING itemId",
                          {{"itemId", fields.contains("itemId") ? fields.at("itemId") : ""}});
        return consumed.empty() ? storeReply(NotOwned, "This item is not owned") : storeReply(Bought, "");
    }

private:
    const StoreKey& key_;
    std::mutex mutex_;
    Database database_;
};

}  // namespace

void addStore(Site& site) {
    const auto store = std::make_shared<Store>(site);
    site.router.post("/store/buy", std::bind_front(&Store::buy, store));
    site.router.post("/store/inventory", std::bind_front(&Store::inventory, store));
    site.router.post("/store/consume", std::bind_front(&Store::consume, store));
}

}  // namespace sandbox
