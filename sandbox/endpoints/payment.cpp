// The payment service: the write-off of idle balances, and the prices and the sale of the VIP status.

#include <algorithm>

#include "endpoints/account_api.h"

namespace sandbox {
namespace {

struct Pack {
    std::int64_t id;
    int days;
    std::int64_t price;
};

constexpr Pack packs[] = {{1, 3, 90}, {2, 10, 250}, {3, 30, 600}};
/// A balance that has been written off buys this pack, however small it is.
constexpr const Pack& offeredPack = packs[0];
constexpr int idleDays = 30;

struct Order {
    const Pack* pack;
    std::int64_t receiver;
    bool takesOffer;
    /// The price that the client has shown. It counts only for the offer, where it must be the balance.
    Json price;
};

Json member(const Json& record, const char* name) {
    return record.contains(name) ? record[name] : Json();
}

/// Clients send ids as numbers or as texts. Anything else gives 0, which is nobody's.
std::int64_t idOf(const Json& value) {
    const Json number = value.is_string() ? Json::parse(value.get<std::string>(), nullptr, false) : value;
    return number.is_number_integer() ? number.get<std::int64_t>() : 0;
}

std::optional<Order> readOrder(const Site& site, const Request& request) {
    const Json data = Json::parse(request.parameters()["data"], nullptr, false);
    const auto pack = std::ranges::find(packs, idOf(member(data, "id_pack")), &Pack::id);
    const auto receiver = site.accounts.byId(idOf(member(data, "id_user")));
    if (member(data, "service") != "vip" || pack == std::end(packs) || !receiver)
        return std::nullopt;
    return Order{pack, receiver->id, member(data, "black_friday") == true, member(data, "price")};
}

bool payWithWholeBalance(Account& buyer, const Order& order) {
    if (!buyer.writtenOff || order.pack != &offeredPack || order.receiver != buyer.id ||
        order.price != buyer.balance)
        return false;
    buyer.balance = 0;
    buyer.writtenOff = false;
    return true;
}

bool payFullPrice(Account& buyer, const Order& order) {
    if (buyer.balance < order.pack->price)
        return false;
    buyer.balance -= order.pack->price;
    return true;
}

Json vipStateOf(const Account& account) {
    const std::int64_t seconds = account.vipSecondsLeft();
    return {{"status", seconds > 0 ? 1 : 0}, {"expire", seconds}};
}

/// Tells the buyer's state as well, since clients take it over from every reply.
Json refusal(const Account& buyer, const char* reason) {
    return {{"result", false}, {"err", reason}, {"params", vipStateOf(buyer)}};
}

Json sellVip(Site& site, const Account& buyer, const Request& request) {
    const std::optional<Order> order = readOrder(site, request);
    if (!order)
        return refusal(buyer, "Unknown service, pack or user");

    bool paid = false;
    site.accounts.update(buyer.id, [&](Account& account) {
        paid = order->takesOffer ? payWithWholeBalance(account, *order) : payFullPrice(account, *order);
    });
    if (!paid)
        return refusal(buyer, order->takesOffer ? "No such offer" : "Not enough money");

    const Account receiver = site.accounts.update(order->receiver, [&](Account& account) {
        account.vipUntil = std::max(account.vipUntil, now()) + order->pack->days * secondsPerDay;
    });
    return {{"result", true}, {"me", receiver.id == buyer.id}, {"params", vipStateOf(receiver)}};
}

Json listPrices(Site&, const Account&, const Request& request) {
    if (request.parameters()["service"] != "vip")
        return {{"result", false}, {"err", "Unknown service"}};
    Json prices;
    for (const Pack& pack : packs)
        prices[std::to_string(pack.id)] = {{"PRICE", pack.price}, {"DAYS", pack.days}};
    return {{"result", true}, {"prices", prices}};
}

Json tellWriteOff(Site&, const Account& account, const Request&) {
    return {{"result", true},
            {"is_write_off", account.writtenOff},
            {"balance", account.balance},
            {"write_off_end_day", idleDays}};
}

/// These requests carry no signature: the session cookie alone names the player.
void postForPlayer(Site& site, std::string path, Json (*endpoint)(Site&, const Account&, const Request&)) {
    site.router.post(std::move(path), [&site, endpoint](const Request& request) {
        const std::optional<Account> account = accountOfCookie(site, request);
        return jsonReply(account ? endpoint(site, *account, request)
                                 : Json{{"result", false}, {"err", "Not signed in"}});
    });
}

}  // namespace

void addPaymentService(Site& site) {
    postForPlayer(site, "/profile/get-write-off-balance", tellWriteOff);
    postForPlayer(site, "/payment/get-service", listPrices);
    postForPlayer(site, "/payment/process", sellVip);
}

}  // namespace sandbox
