/*
 * Turns the replies of the servers into values of the static configuration. Two tables pair the
 * fields with their settings, and two loops read them by different rules: a sign-in takes what is
 * there and fills gaps with fallbacks, while a registration follows the `NewAccount` rule of each
 * row. `Target` converts a value to the type of its setting, so a plain new field needs only a new
 * row. Fields with rules of their own, such as the VIP state and the age, are handled outside the
 * tables.
 */
#include "core/session/session_reply.h"

#include "core/config/app_common_config_new.h"
#include "core/config/app_config.h"
#include "core/log/mlogger.h"
#include "core/utils/json_utils.h"

namespace core {
namespace {

using Config = AppConfig;
using Common = AppCommonConfigNew;

constexpr auto GAME_CURRENCY = "TZC";

/// A setting that takes a value of the reply in its own type.
class Target {
public:
    // Implicit, so that a table row can simply name its setting. Only the address is kept, and a
    // type other than the four in `setting_` does not compile.
    template <class T>
    Target(T& setting) : setting_(&setting) {}

    void take(const Value& value) const {
        // The pointer type held picks the `assign` overload, so the type of the setting decides
        // the conversion, not that of the reply.
        std::visit([&](auto* setting) { assign(*setting, value); }, setting_);
    }

private:
    static void assign(Value& setting, const Value& value) { setting = value; }
    static void assign(QString& setting, const Value& value) { setting = value.toText(); }
    static void assign(std::integral auto& setting, const Value& value) { setting = value.toInt(); }

    std::variant<Value*, QString*, int*, uint*> setting_;
};

/// When a field is taken after a registration.
enum class NewAccount { Never, Always, IfPresent, IfNotEmpty };

// `newAccount` matters only to `takeForNewAccount`, and `fallback` only to `takeForSignIn`.
struct Field {
    const char* key;
    Target target;
    NewAccount newAccount;
    /// What a sign-in stores when the reply lacks the field; when absent, the setting stays.
    Value fallback = {};
};

// When a reply lacks `is_moder`, a sign-in stores 0, while a registration leaves the setting
// alone.
std::vector<Field> sessionFields() {
    using enum NewAccount;
    return {
        {"reight", Config::userRates, Never, Value::record()},
        {"session_id", Config::session_id, Always},
        {"selvarin_avatar", Config::selvarin_avatar, Never},
        {"new_account_bonus", Config::new_account_bonus, Never},
        {"id", Config::user_id, IfPresent},
        {"sex", Config::sex, IfPresent},
        {"twit", Config::user_status, Never},
        {"show_over_18", Config::show_over_18, Never, 0},
        {"roomparams", Common::roomparams, IfPresent},
        {"hide_social_profiles", Config::hide_social_profiles, IfPresent},
        {"price_for_pr", Config::private_price, IfPresent},
        {"currency_for_pr", Config::private_currency, Never, GAME_CURRENCY},
        {"id_pr", Config::private_room_id, IfPresent},
        {"from_room", Config::from_room, IfPresent, 0},
        {"price_for_gift", Config::price_for_gift, IfPresent},
        {"is_moder", Config::is_moder, IfPresent, 0},
        {"moder_notice", Config::moder_notice, IfPresent},
        {"price_for_spy", Config::price_for_spy, IfPresent},
        {"ban_time", Config::ban_time, IfPresent},
    };
}

std::vector<Field> folderFields() {
    using enum NewAccount;
    return {
        {"lang_folder", Config::lang_folder, Always},
        {"avatars_folder", Config::avatars_folder, IfNotEmpty},
        {"selvarin_url", Config::selvarin_url, IfNotEmpty},
        {"outer_lang_file", Config::outer_lang_file, Never},
        {"avatars_url", Config::avatars_url, IfNotEmpty},
        {"rooms_files", Config::rooms_folder, Always},
    };
}

void takeForSignIn(const Value& record, const std::vector<Field>& fields) {
    for (const Field& field : fields) {
        if (const Value value = JSONUtils::returnValue(record, field.key, field.fallback); !value.isAbsent())
            field.target.take(value);
    }
}

// `Always` takes the value untested, so a missing field overwrites its setting with whatever an
// absent value converts to.
void takeForNewAccount(const Value& record, const std::vector<Field>& fields) {
    using enum NewAccount;
    for (const auto& [key, target, rule, fallback] : fields) {
        const Value value = record[key];
        if (rule == Always || (rule == IfPresent && value.isPresent()) ||
            (rule == IfNotEmpty && value.isTruthy()))
            target.take(value);
    }
}

// The town may be plain text or a record, in which `name` is preferred to `title`. A record with
// only the title "Riga" gives "Riga", and one with neither gives the question marks.
QString townName(const Value& town) {
    if (town.isText())
        return town.toText();
    return JSONUtils::returnValue(town, "name", JSONUtils::returnValue(town, "title", "??????")).toText();
}

}  // namespace

// The comparison is exact, so "True" or "1" counts as a refusal.
bool SessionReply::passed(const Value& reply) {
    return reply["rezult"].toText() == "true";
}

void SessionReply::takeAfterSignIn(const Value& reply) {
    takeForSignIn(reply, sessionFields());
    if (const Value folders = reply["flashvars"]; folders.isRecord()) {
        takeForSignIn(folders, folderFields());
        // Worked out after the folder rows, when the settings of this reply are in place.
        Config::config_lang_file = Config::getLanguageFileUrl();
    }
    if (const Value vip = reply["vip"]; vip.isRecord()) {
        // The current value is its own fallback, so a record without `status` leaves the flag
        // unchanged. The seconds left have no such fallback and are set in any case.
        Common::isVip = JSONUtils::returnValue(vip, "status", Common::isVip).toInt();
        Common::setVipSecondsLeft(vip["expire"].toInt());
    }
}

void SessionReply::takeAfterRegistration(const Value& reply) {
    if (const Value folders = reply["flashvars"]; folders.isRecord())
        takeForNewAccount(folders, folderFields());
    takeForNewAccount(reply, sessionFields());
    // The table row for this field is `Never`, so a registration handles it here: the reply only
    // decides whether the currency is set, not which one.
    if (reply["currency_for_pr"].isTruthy())
        Config::private_currency = GAME_CURRENCY;
    // Without this test a missing age would reach `takeAge` as a number.
    if (!reply["age"].toText().isEmpty())
        takeAge(reply["age"].toInt());
}

void SessionReply::takeUser(const Value& user, const QString& noEmail) {
    const std::pair<const char*, Target> fields[] = {{"userid", Config::site_session_id},
                                                     {"sex", Config::sex},
                                                     {"name", Config::name},
                                                     {"country_id", Config::country_id},
                                                     {"region_id", Config::region_id},
                                                     {"town_id", Config::city_id},
                                                     {"bdate", Config::bdate}};
    // No field is tested for presence, so a missing one still replaces the earlier value. `userid`
    // lands in `site_session_id`, which the session check sends.
    for (const auto& [key, target] : fields)
        target.take(user[key]);
    Config::email = JSONUtils::returnValue(user, "email", noEmail).toText();
    Common::town = townName(user["town"]);
}

// `setAge` refuses an age by throwing; here that becomes a log line and an answer the caller may
// ignore.
bool SessionReply::takeAge(int age) {
    try {
        Config::setAge(age);
        return true;
    } catch (const UnknownAgeError& error) {
        MLogger::log("SessionReply", error.what());
        return false;
    }
}

}  // namespace core
