/*
 * Checks the age, room rate, addresses and stored banners that the configuration keeps in static
 * members. One call sets what later ones read, so order matters: the hosts go into the settings
 * before applySettings builds addresses from them, and the banner list must be asked for once
 * before banners can be added. The age test also relies on finding the initial values untouched.
 */
#include "core/config/app_config.h"

#include "core/config/app_common_config_new.h"
#include "core/settings.h"
#include "platform/storage/files.h"
#include "support/testing.h"

namespace core {
namespace {

using Common = AppCommonConfigNew;

TEST(Age, DecidesTheAgeGroupAndIsRefusedUnlessPositive) {
    const auto state = [] {
        return std::tuple(AppConfig::age(), AppConfig::selectedAgeGroup, AppConfig::show_over_18);
    };
    EXPECT_THROW(AppConfig::setAge(0), UnknownAgeError);
    EXPECT_EQ(state(), std::tuple(0, -1, 0));
    AppConfig::setAge(18);
    // A refused age changes nothing: 18, its group 3 and the flag 1 all survive the -4.
    EXPECT_THROW(AppConfig::setAge(-4), UnknownAgeError);
    EXPECT_EQ(state(), std::tuple(18, 3, 1));
    AppConfig::setAge(17);
    EXPECT_EQ(state(), std::tuple(17, 1, 0));
}

TEST(RoomType, BringsTheUsersRateForThatType) {
    AppConfig::userRates = Value::record({{"7", 12}});
    AppConfig::setROOM_NUMBER_TYPE(7);
    EXPECT_EQ(AppConfig::my_rate, 12u);
    // Rates are keyed by the type as text. Type 1 has none, so the rate falls to 0 instead of
    // staying at 12.
    AppConfig::setROOM_NUMBER_TYPE(1);
    EXPECT_EQ(AppConfig::my_rate, 0u);
}

TEST(Addresses, FollowTheHostsAndTheLanguage) {
    settings().webHost = "web:1";
    settings().videoHost = "video:2";
    settings().photoHost = "photo:3";
    AppConfig::applySettings();
    EXPECT_EQ(AppConfig::api_url1, "https://video:2/ajax/auth/2.php?domain=web:1");
    EXPECT_EQ(AppConfig::fonts_downloadurl, "https://web:1/swf/mobile/fonts/");

    const std::pair<const char*, QString> locales[] = {{"", "en-US"},   {"en", "en-US"}, {"cn", "zh-CN"},
                                                       {"pt", "pt-BR"}, {"de", "de-DE"}, {"ru", "ru-RU"}};
    for (const auto& [lang, locale] : locales) {
        AppConfig::lang = lang;
        EXPECT_EQ(AppConfig::getBuyVipSiteUrl(), "https://web:1/payment/process?setLang=" + locale);
    }

    // The folder follows from the id as id / 1000 + 1, so 999 is the last in folder 1 and 1000 the
    // first in folder 2.
    EXPECT_EQ(Common::getAvatarURL(999, false), AppConfig::avatars_folder + "/1/999.jpg");
    EXPECT_EQ(Common::getAvatarURL(1000, false), AppConfig::avatars_folder + "/2/1000.jpg");
    Common::isVideoMode = false;
    Clock::freeze(QDateTime::fromMSecsSinceEpoch(5000));
    EXPECT_EQ(Common::getAvatarURL(7), "https://photo:3/usersim/users/7.jpg?5000");
}

TEST(Banners, AreStoredOnceEachAfterTheListWasMade) {
    // This banner is lost, as no list exists yet; the read that follows makes the empty one.
    Common::addBannerSO(6);
    EXPECT_EQ(Common::getBannerSO(), Value::list());
    Common::addBannerSO(5);
    Common::addBannerSO(5);
    // Lets go of the object in memory, so that the next read shows what really reached the store.
    Common::so.reset();
    EXPECT_EQ(Common::getBannerSO(), Value::list({5}));
    EXPECT_TRUE(Common::checkBannerSOExist(5));
    EXPECT_FALSE(Common::checkBannerSOExist(6));
}

TEST(Banners, AreAbsentWithoutAStore) {
    // /dev/null is not a directory, so nothing can be created beneath it.
    Files::setStorageRoot("/dev/null/storage");
    const support::LogCapture log;
    EXPECT_TRUE(Common::getBannerSO().isAbsent());
    EXPECT_TRUE(log.lines.join('\n').contains("SO get error"));
}

}  // namespace
}  // namespace core
