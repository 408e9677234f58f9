// The codes and the state that the client has in common with the room modules.
#pragma once

#include <optional>

#include "core/config/spare_config.h"
#include "platform/storage/key_value_store.h"

namespace core {

class AppCommonConfigNew : public SpareCommonConfig {
public:
    static constexpr int ROOM_KISS = 1, ROOM_UNDRESS = 2, ROOM_FUN = 3, ROOM_WISH = 4, ROOM_NUDE = 5,
                         ROOM_CROCODILE = 6, ROOM_SELVARIN = 7, ROOM_PRIVATE = 10;
    static constexpr int SEX_UNKNOWN = 0, SEX_MAN = 1, SEX_WOMAN = 2;

    static constexpr auto SERVICE_PRICE_VIP = "vip";
    static constexpr auto SERVICE_PRICE_PRIVATE = "pr", SERVICE_PRICE_GIFT = "gift",
                          SERVICE_PRICE_SPY = "peeping", SERVICE_PRICE_ATTENTION = "involve",
                          SERVICE_PRICE_THROW_OUT = "throw_out", SERVICE_PRICE_ADD_BALANCE = "money",
                          SERVICE_PRICE_INVITE_FRIENDS = "invitefriends", SERVICE_PRICE_FIGHT = "fight",
                          SERVICE_PRICE_ROOM_UNDRESS = "undress", SERVICE_PRICE_ROOM_NUDE = "nudist",
                          SERVICE_PRICE_BREAK_KISS = "breakkiss", SERVICE_PRICE_BELT = "belt",
                          SERVICE_PRICE_WEAPON = "weapon", SERVICE_PRICE_EMOTIONS = "emotions";
    static constexpr auto SERVICE_PRICE_ARSENAL = "arsenal", SERVICE_PRICE_ARSENAL2 = "arsenal2",
                          SERVICE_PRICE_ARSENAL3 = "arsenal3", SERVICE_PRICE_ARSENAL4 = "arsenal4",
                          SERVICE_PRICE_ARSENAL5 = "arsenal5", SERVICE_PRICE_ARSENAL6 = "arsenal6";

    static constexpr auto BANNER_SAME_SEX = "eq", BANNER_NOT_SAME_SEX = "neq";
    static constexpr auto BANNER_TYPE_CLOUD = "cloud", BANNER_TYPE_ICO = "ico",
                          BANNER_TYPE_ENTER_GAME = "enter_game", BANNER_TYPE_CHAT = "chat",
                          BANNER_TYPE_BTN = "btn";
    static constexpr auto HTTP_PROTOCOL = "https://";

    static inline int isVip = 0;
    static inline int vipExpire = 0;  ///< When the status ends, in whole seconds since the client started.
    /// `vipExpire` as a span from now.
    static void setVipSecondsLeft(int seconds);
    static int64_t vipSecondsLeft();
    static QString town;
    static Value roomparams;
    static inline int selectedAgeGroup = -1;
    static Value banner;
    static QString selvarin_folder;  ///< Where the photo-kiss avatars lie.
    static inline bool isVideoMode = true;
    /// The store "bottle", opened on first use.
    static std::optional<KeyValueStore> so;

    static QString getAvatarURL(int id, bool noCache = true);
    static bool isActionRateProceed(int ageGroup, int roomType);

    /// The stored list of banner numbers, which this creates; absent when the store cannot be opened.
    static Value getBannerSO();
    /// Does nothing until `getBannerSO` has created the list.
    static void addBannerSO(int num);
    static bool checkBannerSOExist(int num);
    static Value getSoDataString(const QString& key);
    static void setSoDataString(const QString& key, const QString& value);

private:
    static bool openStore();
};

}  // namespace core
