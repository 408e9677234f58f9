// The account API's social sign-in: a user of a social network plays under a game account of their own,
// made at their first sign-in and found again by the network's user id at every later one.
//
//   /mobile-api/authsocial  platform (the network's name), userdata (the JSON text of the user record that
//                           the network's API gave); answers as /mobile-api/auth does
//
// The record comes from the client, as it does to the game's server: the network's token stays on the device.

#include <algorithm>
#include <ctime>
#include <mutex>

#include "database.h"
#include "encoding.h"
#include "endpoints/account_api.h"

namespace sandbox {
namespace {

constexpr std::int64_t newcomerBalance = 30;
constexpr int attemptsAtALogin = 5;

/// How each network's user record tells who the user is.
struct Platform {
    const char* name;
    std::vector<const char*> idFields;  ///< The first that is present names the user.
    const char* birthField;
    const char* birthFormat;  ///< As strptime reads it.
    const char* sexField;
    Json woman;
    Json man;
};

// clang-format off
const Platform platforms[] = {
    {"Vkontakte", {"id", "uid"}, "bdate", "%d.%m.%Y", "sex", 1, 2},
    {"Odnoklassniki", {"uid"}, "birthday", "%Y-%m-%d", "gender", "female", "male"},
    {"Mailru", {"uid"}, "birthday", "%d.%m.%Y", "sex", 1, 0},
    {"Google", {"id"}, "birthday", "%Y-%m-%d", "gender", "female", "male"},
    {"Twitter", {"id_str", "id"}, "", "", "", nullptr, nullptr},
    {"Facebook", {"id"}, "birthday", "%m/%d/%Y", "gender", "female", "male"},
};
// clang-format on

/// The first of the record's `fields` that is a text, or a number written out; empty when there is none.
std::string textOf(const Json& record, const std::vector<const char*>& fields) {
    for (const char* field : fields) {
        const auto found = record.find(field);
        if (found == record.end())
            continue;
        if (found->is_string() && !found->get_ref<const std::string&>().empty())
            return found->get<std::string>();
        if (found->is_number_integer())
            return found->dump();
    }
    return {};
}

/// Unix time at noon of the birthday; 0 when the record has none, or one without its year.
Moment birthOf(const Json& record, const Platform& platform) {
    const std::string text = textOf(record, {platform.birthField});
    std::tm parts{};
    const char* end = text.empty() ? nullptr : strptime(text.c_str(), platform.birthFormat, &parts);
    if (!end || *end != '\0')
        return 0;
    parts.tm_hour = 12;
    return timegm(&parts);
}

/// 1 a man, 2 a woman, 0 when the network does not say.
std::int64_t sexOf(const Json& record, const Platform& platform) {
    const auto found = record.find(platform.sexField);
    if (found == record.end())
        return 0;
    return *found == platform.man ? 1 : *found == platform.woman ? 2 : 0;
}

Account newcomer(const Json& record, const Platform& platform, const std::string& networkId) {
    std::string name = textOf(record, {"first_name", "given_name", "name", "screen_name"});
    return {
        .login = lowerCase(platform.name) + "_" + networkId,
        .email = textOf(record, {"email"}),
        .name = name.empty() ? "Player" : name,
        .sex = sexOf(record, platform),
        .born = birthOf(record, platform),
        .balance = newcomerBalance,
    };
}

/// The network's address may belong to a game account already, and the login to a player who chose it.
Account addNewcomer(Accounts& accounts, Account account) {
    const std::string login = account.login;
    for (int attempt = 0; attempt < attemptsAtALogin; ++attempt) {
        if (auto added = accounts.add(account))
            return *added;
        account.email.clear();
        account.login = login + "_" + randomCode(4);
    }
    throw std::runtime_error("no free login for a social account");
}

/// One at a time, so that two first sign-ins of one user make one account.
std::mutex tying;

/// The account tied to the network user, made now if there is none.
Account accountOf(Site& site, const Json& record, const Platform& platform, const std::string& networkId) {
    const std::lock_guard lock(tying);
    const Database ties(site.state.path("social.db"), Database::Access::Write);
    ties.run("PRAGMA synchronous = OFF");
    ties.run(
        "CREATE TABLE IF NOT EXISTS tie (platform TEXT, networkId TEXT, account INTEGER, "
        "PRIMARY KEY (platform, networkId))");
    Json tie = {{"platform", platform.name}, {"networkId", networkId}};
    const auto tied =
        ties.run("SELECT account FROM tie WHERE platform = :platform AND networkId = :networkId", tie);
    if (!tied.empty()) {
        if (auto account = site.accounts.byId(tied.front()["account"]))
            return *account;
    }
    const Account account = addNewcomer(site.accounts, newcomer(record, platform, networkId));
    tie["account"] = account.id;
    ties.run("INSERT OR REPLACE INTO tie VALUES (:platform, :networkId, :account)", tie);
    return account;
}

Reply socialLogin(Site& site, const Fields& fields) {
    const std::string& name = requiredText(fields, "platform");
    const auto platform = std::ranges::find(platforms, name, &Platform::name);
    if (platform == std::end(platforms))
        return apiReply(Code::UnknownPlatform);
    const Json record = Json::parse(requiredText(fields, "userdata"), nullptr, /*allow_exceptions=*/false);
    const std::string networkId = record.is_object() ? textOf(record, platform->idFields) : "";
    if (networkId.empty())
        return apiReply(Code::BadParameter);
    return signIn(site, accountOf(site, record, *platform, networkId), requiredText(fields, "lang"));
}

}  // namespace

void addSocialLogin(Site& site) {
    postSigned(site, "/mobile-api/authsocial", socialLogin);
}

}  // namespace sandbox
