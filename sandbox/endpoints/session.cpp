// The session check: whether a client may play, and where the server keeps its files.

#include <utility>

#include "encoding.h"
#include "endpoints/endpoints.h"
#include "http/json.h"

namespace sandbox {
namespace {

constexpr int adultAge = 18;
constexpr std::size_t sessionIdLength = 32;

// Each address starts with the origin of the client's request. The upload path and the room
// document are routes that the photo service and the game-info endpoint register, so a change
// there must be made here too.
Json serverFolders(const std::string& origin) {
    return {
        {"lang_folder", origin + "/files/langs/"},     {"avatars_folder", origin + "/files/avatars/"},
        {"avatars_url", origin + "/ajax/avatar.php"},  {"selvarin_url", origin + "/usersim/upload.php"},
        {"outer_lang_file", origin + "/lang/en.json"}, {"rooms_files", origin + "/files/game_info.v2.json"},
    };
}

// Each call draws a new session_id and does not store it. "rezult" is the text "true", not a
// boolean, as in the other answers of this endpoint.
Json sessionOf(const Account& account, const std::string& origin) {
    const std::int64_t vipSeconds = account.vipSecondsLeft();
    return {
        {"rezult", "true"},
        {"session_id", randomCode(sessionIdLength)},
        {"id", account.id},
        {"sex", account.sex},
        {"age", account.age()},
        {"show_over_18", account.age() >= adultAge ? 1 : 0},
        {"twit", account.status},
        {"selvarin_avatar", account.avatar},
        {"vip", {{"status", vipSeconds > 0 ? 1 : 0}, {"expire", vipSeconds}}},
        {"id_pr", account.privateRoom},
        {"from_room", account.fromRoom},
        {"reight", {{"1", 12}, {"7", 5}}},
        {"new_account_bonus", 0},
        {"hide_social_profiles", 0},
        {"is_moder", 0},
        {"moder_notice", Json::object()},
        {"ban_time", Json::array()},
        {"roomparams", Json::object()},
        {"price_for_pr", 10},
        {"currency_for_pr", "TZC"},
        {"price_for_gift", 3},
        {"price_for_spy", 5},
        {"flashvars", serverFolders(origin)},
    };
}

Json banNotice(std::int64_t seconds) {
    const Json ban = {{"banned_time", seconds}, {"banned_mes", "You are banned for flooding the chat."}};
    return {{"rezult", "false"}, {"error_code", "BANNED"}, {"ban_time", Json::array({ban})}};
}

// Runs inside the account update. A pending ban is a length in seconds that starts to count only
// at a session check: 600 pending at time 1000 gives an end at 1600. The exchange clears it, so a
// second check does not extend the ban.
void startPendingBan(Account& account) {
    if (account.pendingBan > 0)
        account.bannedUntil = now() + std::exchange(account.pendingBan, 0);
}

/// The site id alone names the player: "login" is whatever was typed, or a name from a social network.
Reply checkSession(Accounts& accounts, const Request& request) {
    Fields fields = request.parameters();
    // A form with neither field gets the folders but no session; a login alone still goes on to
    // the lookup.
    const bool anonymous = fields["login"].empty() && fields["site_session_id"].empty();
    if (anonymous)
        return jsonReply({{"rezult", "true"}, {"flashvars", serverFolders(request.origin())}});

    const std::optional<Account> known = accounts.bySiteId(fields["site_session_id"]);
    if (!known)
        return jsonReply({{"rezult", "false"}, {"error_code", "Unknown user"}});
    // The updated account is used from here on, since `known` was read before a pending ban could
    // start.
    const Account account = accounts.update(known->id, startPendingBan);
    const std::int64_t banSeconds = account.banSecondsLeft();
    return jsonReply(banSeconds > 0 ? banNotice(banSeconds) : sessionOf(account, request.origin()));
}

}  // namespace

void addSession(Site& site) {
    // std::ref keeps the handler on the shared accounts; bind_front would otherwise store a copy.
    site.router.post("/ajax/auth/2.php", std::bind_front(checkSession, std::ref(site.accounts)));
}

}  // namespace sandbox
