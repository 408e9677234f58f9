// The account service: sign-in, registration, password reminder, balance and profile.

#include "accounts/places.h"
#include "endpoints/account_api.h"

namespace sandbox {
namespace {

constexpr std::int64_t newcomerBalance = 30;

/// Clients send the MD5 of a password, never the password.
const std::string& passwordDigest(const Fields& fields) {
    const std::string& digest = requiredText(fields, "password");
    if (digest.size() != 32 || digest.find_first_not_of("0123456789abcdef") != digest.npos)
        throw Refusal{Code::BadParameter};
    return digest;
}

/// The fields that a registration and a profile change have in common.
void readPerson(Account& account, const Fields& fields) {
    constexpr std::int64_t longestSpan = std::int64_t{200} * 365 * secondsPerDay;
    account.name = requiredText(fields, "name");
    account.sex = requiredNumber(fields, "sex", 1, 2);
    account.born = requiredNumber(fields, "bdate", -longestSpan, longestSpan);
    account.countryId = requiredNumber(fields, "country_id", 1);
}

/// As on any map: a place that lies in no other, or in the wrong one, is a fault of the request.
void requirePlaces(const Site& site, const Account& account) {
    if (!placesFit(site.www, account.countryId, account.regionId, account.cityId))
        throw Refusal{Code::BadParameter};
}

Reply authenticate(Site& site, const Fields& fields) {
    // An empty login field is a wrong login to the player, not a fault of the client.
    const bool byEmail = fields.contains("email");
    if (!byEmail && !fields.contains("login"))
        return apiReply(Code::BadParameter);
    const std::optional<Account> account =
        byEmail ? site.accounts.byEmail(fields.at("email")) : site.accounts.byLogin(fields.at("login"));
    if (!account)
        return apiReply(Code::UserNotFound);
    if (!account->hasPassword(passwordDigest(fields)))
        return apiReply(Code::WrongPassword);
    return signIn(site, *account, requiredText(fields, "lang"));
}

Reply registerAccount(Site& site, const Fields& fields) {
    Account account{
        .login = requiredText(fields, "login"),
        .email = requiredText(fields, "email"),
        .regionId = requiredNumber(fields, "region_id", 1),
        .cityId = requiredNumber(fields, "town_id", 1),
        .balance = newcomerBalance,
    };
    readPerson(account, fields);
    requirePlaces(site, account);
    account.setPassword(passwordDigest(fields));
    if (site.accounts.add(account))
        return apiReply(Code::Success);
    return apiReply(site.accounts.byLogin(account.login) ? Code::LoginTaken : Code::EmailTaken);
}

/// The sandbox sends no mail.
Reply remind(Site& site, const Fields& fields) {
    return apiReply(site.accounts.byEmail(requiredText(fields, "email")) ? Code::Success
                                                                         : Code::UserNotFound);
}

Reply balance(Site& site, const Fields& fields) {
    return apiReply(Code::Success, {{"balance", requiredUser(site, fields).balance}});
}

Reply changePassword(Site& site, const Fields& fields) {
    site.accounts.update(requiredUser(site, fields).id,
                         [&](Account& account) { account.setPassword(passwordDigest(fields)); });
    return apiReply(Code::Success);
}

Reply updateProfile(Site& site, const Fields& fields) {
    site.accounts.update(requiredUser(site, fields).id, [&](Account& account) {
        readPerson(account, fields);
        account.status = fields.contains("status") ? fields.at("status") : "";
        account.cityId = requiredNumber(fields, "city_id", 1);
        // The request names no region: it is the one that holds the city. A refusal leaves the account as
        // it was.
        account.regionId = findCity(site.www, account.cityId).value_or(City()).regionId;
        requirePlaces(site, account);
    });
    return apiReply(Code::Success);
}

}  // namespace

void addAccountService(Site& site) {
    postSigned(site, "/mobile-api/auth", authenticate);
    postSigned(site, "/mobile-api/reg", registerAccount);
    postSigned(site, "/mobile-api/remind", remind);
    postSigned(site, "/mobile-api/balance", balance);
    postSigned(site, "/mobile-api/change-pass", changePassword);
    postSigned(site, "/mobile-api/upd-profile", updateProfile);
    site.router.post("/mobile-api/index", [&site](const Request& request) {
        return apiReply(accountOfCookie(site, request) ? Code::Success : Code::UserNotFound);
    });
}

}  // namespace sandbox
