// The client's configuration and the state that all screens share. Nothing here outlasts the run.
#pragma once

#include <stdexcept>

#include <QMap>
#include <QStringList>

#include "core/config/errors_info.h"
#include "core/config/spare_config.h"

namespace core {

/// Thrown for an age of 0 or less.
struct UnknownAgeError : std::runtime_error {
    static constexpr int errorID = 6000;
    UnknownAgeError() : std::runtime_error(ErrorsInfo::unknownAge) {}
};

/// A text that has no value yet is a null `QString`.
class AppConfig : public SpareAppConfig {
public:
    /// Derives the addresses and keys, here and in `AppCommonConfigNew`, from `settings()`. Call it once the
    /// settings are read and the application storage is chosen.
    static void applySettings();

    // The screen.
    static inline double applicationWidth = 800;  ///< The size that the screens are designed for.
    static inline double applicationHeight = 442;
    static inline int appWidth = 0;        ///< The longer side of the stage, in pixels.
    static inline int appHeight = 0;       ///< The shorter side.
    static inline double scaleFactor = 1;  ///< From design sizes to pixels.
    static inline double bottomMargin = 54;
    static inline double appPanelHeight = 0;  ///< The top panel over a room.
    static inline double appGameHeight = 0;   ///< What the panel leaves to the room.
    static inline uint HIGH_RATE = 24;        ///< The frame rate while a screen slides.
    static inline uint LOW_RATE = 24;

    // The servers.
    static QString SERVER_URL;  ///< The web host's name.
    static QString KEY_CODE;    ///< Signs requests. A secret: it is never sent, shown or logged.
    static QString api_url1;    ///< The session check.
    static QString avatars_url;
    static QString avatars_folder;
    static QString lang_folder;
    static QString gifts_link;  ///< The game-info document.
    static QString rooms_folder;
    static QString bottle_path;  ///< The bottle module of the chosen room.
    static QString mobile_folder;
    static QString fonts_downloadurl;
    static QString smiles_downloadurl;
    static QString bottles_downloadurl;
    static QString register_string;
    static QString config_lang_file;
    static QString outer_lang_file;
    static QString smiles_url;    ///< The stored copy of the smiles module.
    static QString android_link;  ///< The application's page in the store.

    static QString getLoginURL() { return webUrl("/mobile-api/auth"); }
    static QString getAuthLoginUrl() { return webUrl("/mobile-api/authsocial"); }
    static QString getRegisterURL() { return webUrl("/mobile-api/reg"); }
    static QString getRemindUrl() { return webUrl("/mobile-api/remind"); }
    static QString getBalanceUrl() { return webUrl("/mobile-api/balance"); }
    static QString getUpdatePasswordUrl() { return webUrl("/mobile-api/change-pass"); }
    static QString getUpdProfileUrl() { return webUrl("/mobile-api/upd-profile"); }
    static QString getAddBalanceUrl() { return webUrl("/mobile-api/add-balance"); }
    static QString getIndexSiteUrl() { return webUrl("/mobile-api/index"); }
    static QString getPaymentHistoryUrl() { return webUrl("/profile/get-write-off-balance"); }
    static QString getServicesUrl() { return webUrl("/payment/get-service"); }
    static QString getBuyVipSiteUrl() { return webUrl("/payment/process?setLang=" + getLocation()); }
    static QString getTranslateUrl() { return webUrl("/translator/index"); }
    /// The language file of the current language.
    static QString getLanguageFileUrl();
    static QString getOldApi() { return webUrl(register_string); }
    /// The address of `path` on the web host.
    static QString webUrl(const QString& path) { return "https://" + SERVER_URL + path; }

    // The downloaded files.
    static constexpr auto APP_ID = "ru.tirrasol.Ondrava";
    static constexpr auto CONFIG_NAME = "config.txt";
    static constexpr auto DATABASE_NAME = "cities.db";
    static constexpr auto SMILES_NAME = "smiles.tmod";
    static constexpr auto BOTTLE_NAME = "bottle02_champ.tmod";
    static constexpr auto SELVARIN_ROOM = "selvarin.tmod";
    static constexpr auto KISS_ROOM = "kissroom.tmod";
    static constexpr auto PRIVATE_ROOM = "private.tmod";
    static constexpr auto MYRIAD_PRO = "MyriadPro.tmod";
    static constexpr auto CHINA = "SimHei.tmod";
    static constexpr auto ARIAL_BLACK = "ArialBlack.tmod";

    // Platform, language and fonts.
    static constexpr auto SITE_TYPE_VK = "vk", SITE_TYPE_FB = "fb", SITE_TYPE_SITE = "site",
                          SITE_TYPE_NEXTGAME = "ng", SITE_TYPE_MR = "mr", SITE_TYPE_ANDROID = "android",
                          SITE_TYPE_IOS = "ios", SITE_TYPE_SMARTTV = "smarttv";
    static QString site_type;
    static inline int is_vk = 0;
    static QString lang;  ///< One of `supportedLangs`.
    static QStringList supportedLangs;
    static inline int currentFontIndex = 0;  ///< Into the loaded fonts: 1 for Chinese, else 0.
    static QString currentFontName;
    static QStringList listFonts;

    /// The locale tag of `lang`, such as "pt-BR".
    static QString getLocation();

    // The user and the session.
    static constexpr int SEX_UNKNOWN = 0, SEX_MAN = 1, SEX_WOMAN = 2;
    static constexpr int AGE_GROUP_MINORS = 1, AGE_GROUP_ADULTS = 3;
    static QString login;
    static QString site_session_id;  ///< The user's id on the web site.
    static QString session_id;       ///< The session on the game server.
    static inline int user_id = -1;  ///< The user's id on the game server.
    static QString name;
    static inline int sex = SEX_UNKNOWN;
    static inline int selectedAgeGroup = -1;
    static inline int show_over_18 = 0;
    static QString email;
    static QString bdate;
    static inline int country_id = 0, region_id = 0, city_id = 0;
    static QString country;
    static QString region;
    static QString user_status;
    static inline int hide_social_profiles = 0;
    static inline int is_moder = 0;
    static Value moder_notice;
    static Value ban_time;  ///< A list of {banned_time, banned_mes}.
    static QString selvarin_avatar;
    static QString selvarin_url;
    static inline uint new_account_bonus = 0;
    static Value userRates;          ///< The user's rate under the number of each room type.
    static inline uint my_rate = 0;  ///< The rate in the chosen room type.
    static Value cookies;            ///< {empty, values}, kept by the account API between its requests.
    static inline bool isConnected = true;

    static int age() { return age_; }
    /// Also sets `selectedAgeGroup` and `show_over_18`. Throws `UnknownAgeError`, and then changes nothing.
    static void setAge(int years);

    // Prices and the balance.
    static inline int private_price = 3;
    static QString private_currency;
    static inline int price_for_gift = 0;
    static inline int price_for_spy = 0;
    static inline double balance = 0;
    static inline uint maxEndPrice = 65;  ///< Up to this balance, VIP is offered while a write-off is due.
    static inline uint offEndDay = 1;     ///< The days named in that offer.
    static QString paytime_key;

    // The chosen room.
    static constexpr int ROOM_KISS = 1, ROOM_UNDRESS = 2, ROOM_NUDE = 5, ROOM_SELVARIN = 7;
    static constexpr auto ROOM_CATEGORY_VIDEO = "video", ROOM_CATEGORY_PHOTO = "photo";
    static constexpr auto PCKG_NAME_ONDRAVA = "ondrava", PCKG_NAME_SELVARIN = "selvarin";
    static QString ROOM_CATEGORY_TYPE;
    static QString PCKG_NAME;  ///< The download key of the category's room module.
    static inline int room_number = 0;
    static QString cs_url;  ///< The room's media server.
    static inline int cs_port = 0;
    static QString vc_url;
    static inline int private_room_id = 0;
    static inline int from_room = -1;
    static inline int from_room_number = -1;
    static Value ageGroups;  ///< A list of {id, ages}; absent until the game info has been read.

    static uint ROOM_NUMBER_TYPE() { return roomType_; }
    /// Also takes `my_rate` from `userRates`.
    static void setROOM_NUMBER_TYPE(uint type);

    // Where the user is.
    static inline bool isInGame = false;
    static inline bool isInPrivateGame = false;
    static inline bool inTypeRoom = false;
    static inline bool inVipAccount = false;
    static inline bool vipNotfication = true;  ///< The expiry notice has yet to be shown.

    // What the user is told for each result code of the account API. The start screen translates them.
    using ResultTexts = QMap<int, QString>;
    static ResultTexts REG_INFO;
    static ResultTexts LOGIN_INFO;
    static ResultTexts REMIND_INFO;
    static ResultTexts PASSWORD_INFO;

private:
    static inline int age_ = 0;
    static inline uint roomType_ = ROOM_KISS;
};

}  // namespace core
