/*
 * Holds the configuration and session state and derives the values that depend on others.
 * `applySettings` builds the server addresses from `settings()`, and until it has run they are
 * null strings. The setters for the age and the room type also update the fields that follow from
 * them, so that these cannot drift apart. The current language decides the translation address and
 * the locale tag at the moment they are asked for.
 */
#include "core/config/app_config.h"

#include <QUrl>

#include "core/config/app_common_config_new.h"
#include "core/settings.h"
#include "platform/storage/files.h"

namespace core {
namespace {

constexpr int ADULT_AGE = 18;

// Shared by the result tables below, so that a code reads the same in each: 6 is `BAD_PARAMETERS`
// in all four.
constexpr auto BAD_SIGNATURE = "Неверная подпись запроса";
constexpr auto SERVER_FAULT = "Внутреняя ошибка сервера";
constexpr auto BAD_PARAMETERS = "Ошибка передачи параметров";
constexpr auto NO_SUCH_USER = "Пользователь не найден";
constexpr auto USER_BLOCKED = "Пользователь заблокирован или неактивен";

// Serves the tables for reminders and password changes, which differ only in the text for code 0.
AppConfig::ResultTexts accountResults(const QString& success) {
    return {{0, success},        {1, BAD_SIGNATURE}, {2, SERVER_FAULT},
            {6, BAD_PARAMETERS}, {7, NO_SUCH_USER},  {11, USER_BLOCKED}};
}

}  // namespace

// Set by applySettings.
QString AppConfig::SERVER_URL, AppConfig::KEY_CODE, AppConfig::api_url1, AppConfig::avatars_url,
    AppConfig::avatars_folder, AppConfig::lang_folder, AppConfig::gifts_link, AppConfig::rooms_folder,
    AppConfig::bottle_path, AppConfig::mobile_folder, AppConfig::fonts_downloadurl,
    AppConfig::smiles_downloadurl, AppConfig::bottles_downloadurl, AppConfig::android_link;

// Without a value at first.
QString AppConfig::config_lang_file, AppConfig::outer_lang_file, AppConfig::email, AppConfig::bdate,
    AppConfig::country, AppConfig::region, AppConfig::selvarin_avatar, AppConfig::selvarin_url,
    AppConfig::cs_url, AppConfig::vc_url;
Value AppConfig::ageGroups;

// Empty at first.
QString AppConfig::lang = "", AppConfig::login = "", AppConfig::site_session_id = "",
        AppConfig::session_id = "", AppConfig::name = "", AppConfig::user_status = "";
QStringList AppConfig::listFonts;
Value AppConfig::moder_notice = Value::record();
Value AppConfig::ban_time = Value::list();
Value AppConfig::userRates = Value::record();
Value AppConfig::cookies = Value::record({{"empty", 1}, {"values", Value::record()}});

QString AppConfig::register_string = "/service/external/callback/";
QString AppConfig::smiles_url = "assert/smiles.tmod";
QString AppConfig::site_type = SITE_TYPE_ANDROID;
// `getLocation` pairs these with its locale tags by position, so a language that is added, removed
// or moved here needs the same change there.
QStringList AppConfig::supportedLangs = {"en", "cn", "pt", "de", "ru"};
QString AppConfig::currentFontName = "_sans";
QString AppConfig::private_currency = "R";
QString AppConfig::paytime_key = "ptime";
QString AppConfig::ROOM_CATEGORY_TYPE = ROOM_CATEGORY_VIDEO;
QString AppConfig::PCKG_NAME = PCKG_NAME_ONDRAVA;

AppConfig::ResultTexts AppConfig::REG_INFO = {
    {0, "Все прошло успешно. Пользователь зарегистрирован"},
    {1, "Ошибка программы"},
    {2, SERVER_FAULT},
    {6, BAD_PARAMETERS},
    {9, "Пользователь с данным логином уже есть"},
    {10, "Пользователь с данным e-mail уже есть"},
};
// Covers purchases as well as logins: 12 says that the transaction already exists, 13 that the
// purchase failed.
AppConfig::ResultTexts AppConfig::LOGIN_INFO = {
    {0, ""},
    {1, BAD_SIGNATURE},
    {2, SERVER_FAULT},
    {6, BAD_PARAMETERS},
    {7, NO_SUCH_USER},
    {8, "Неверный пароль или имя пользователя"},
    {11, USER_BLOCKED},
    {12, "Транзакция уже существует"},
    {13, "Покупка не удалась"},
    {14, "unknown platform"},
};
AppConfig::ResultTexts AppConfig::REMIND_INFO = accountResults("Все прошло успешно. Письмо отправлено");
AppConfig::ResultTexts AppConfig::PASSWORD_INFO = accountResults("Все прошло успешно");

void AppConfig::applySettings() {
    // Must come first: `webUrl` reads this name, and the addresses built below would otherwise
    // have no host.
    SERVER_URL = settings().webHost;
    mobile_folder = webUrl("/swf/mobile/");
    fonts_downloadurl = mobile_folder + "fonts/";
    smiles_downloadurl = webUrl("/swf/");
    bottles_downloadurl = webUrl("/files/bottles/");

    const QString video = "https://" + settings().videoHost;
    // The request goes to the video host but names the web host as its domain, so it needs
    // `SERVER_URL` too.
    api_url1 = video + "/ajax/auth/2.php?domain=" + SERVER_URL;
    avatars_url = video + "/ajax/avatar.php";
    avatars_folder = video + "/files/avatars/";
    lang_folder = video + "/files/langs/";
    // One document describes both the gifts and the rooms.
    gifts_link = rooms_folder = video + "/files/game_info.v2.json";
    bottle_path = video + "/files/bottles/bottle01_cogn.tmod";
    CONNECT_SERVER = video + "/";
    api_url = video + "/ajax/api.php";
    PAYMENT_SERVICE = video + "/ajax/common/?mod=Payment";

    AppCommonConfigNew::files_path = video + "/files/files/";
    // Extends `files_path`, which therefore has to be assigned before it.
    AppCommonConfigNew::fight_path = AppCommonConfigNew::files_path + "bottlefight.tmod";
    // The closing slash is needed, because `getAvatarURL` appends the file name directly.
    AppCommonConfigNew::selvarin_folder = "https://" + settings().photoHost + "/usersim/users/";

    android_link = settings().storePage;
    // Stored as a file URL, not as a plain path.
    local_lang_folder = QUrl::fromLocalFile(Files::storagePath()).toString();
    KEY_CODE = settings().keyCode;
    REV_CODE = settings().revCode;
    APPSFLYER_CODE = settings().attributionCode;
}

QString AppConfig::getLanguageFileUrl() {
    return webUrl(
        "/translator/get-translate-for-categories?categories=app,weapons,config,application&merge=1&lang=" +
        lang + "&asLoad=1");
}

QString AppConfig::getLocation() {
    // In the order of `supportedLangs`.
    const QStringList locales = {"en-US", "zh-CN", "pt-BR", "de-DE", "ru-RU"};
    // A language outside the list has index -1, for which `value` returns the default: "pt" is at
    // 2 and gives "pt-BR", while "fr" gives "en-US".
    return locales.value(supportedLangs.indexOf(lang), locales.first());
}

void AppConfig::setAge(int years) {
    // Checked before the first assignment, so a refused age leaves the former age and group in
    // force.
    if (years <= 0)
        throw UnknownAgeError();
    // The limit itself counts as adult: 17 gives group 1 and flag 0, 18 gives group 3 and flag 1.
    const bool adult = years >= ADULT_AGE;
    age_ = years;
    show_over_18 = adult ? 1 : 0;
    selectedAgeGroup = adult ? AGE_GROUP_ADULTS : AGE_GROUP_MINORS;
}

void AppConfig::setROOM_NUMBER_TYPE(uint type) {
    roomType_ = type;
    // The rates are keyed by the number as text, so type 7 is looked up under "7". The rate is a
    // copy: if `userRates` changes later, the type must be set again to refresh it.
    my_rate = uint(userRates[QString::number(type)].toInt());
}

}  // namespace core
