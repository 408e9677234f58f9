/*
 * Builds avatar addresses, keeps banner numbers in a local store and holds the end of the VIP
 * status as a moment on the client's clock. The store is reached through `openStore`, which leaves
 * `so` empty when the storage folder cannot be made, so that the next call tries again.
 */
#include "core/config/app_common_config_new.h"

#include "core/config/app_config.h"
#include "core/log/logger.h"
#include "core/utils/utils.h"
#include "platform/storage/files.h"
#include "platform/time/clock.h"

namespace core {
namespace {

constexpr auto STORE_NAME = "bottle";
constexpr auto BANNERS = "banners";
constexpr int AVATARS_PER_FOLDER = 1000;

}  // namespace

QString AppCommonConfigNew::town = "";
Value AppCommonConfigNew::roomparams;
Value AppCommonConfigNew::banner = Value::record();
QString AppCommonConfigNew::selvarin_folder;
std::optional<KeyValueStore> AppCommonConfigNew::so;

QString AppCommonConfigNew::getAvatarURL(int id, bool noCache) {
    const QString file = QString::number(id) + ".jpg" + (noCache ? Utils::noCache() : QString());
    if (!isVideoMode)
        return selvarin_folder + file;
    // Folders count from 1 and take a thousand ids each: id 999 lies in folder 1, 1000 in folder 2
    // and 2500 in folder 3.
    return AppConfig::avatars_folder + "/" + QString::number(id / AVATARS_PER_FOLDER + 1) + "/" + file;
}

bool AppCommonConfigNew::isActionRateProceed(int ageGroup, int roomType) {
    return (ageGroup == 0 && (roomType == ROOM_WISH || roomType == ROOM_CROCODILE)) ||
           (ageGroup == 1 && (roomType == ROOM_WISH || roomType == ROOM_KISS));
}

Value AppCommonConfigNew::getBannerSO() {
    if (!openStore())
        return {};
    if (!so->get(BANNERS).isList())
        so->set(BANNERS, Value::list());
    return so->get(BANNERS);
}

void AppCommonConfigNew::addBannerSO(int num) {
    Value banners = getSoDataString(BANNERS);
    // Passing this check also proves that the store is open, which the use of `so` below relies
    // on.
    if (!banners.isList() || banners.items().contains(Value(num)))
        return;
    banners.append(num);
    so->set(BANNERS, banners);
}

bool AppCommonConfigNew::checkBannerSOExist(int num) {
    return getSoDataString(BANNERS).items().contains(Value(num));
}

Value AppCommonConfigNew::getSoDataString(const QString& key) {
    return openStore() ? so->get(key) : Value();
}

void AppCommonConfigNew::setSoDataString(const QString& key, const QString& value) {
    if (openStore())
        so->set(key, value);
}

bool AppCommonConfigNew::openStore() {
    if (!so && Files::makeFolder(Files::storagePath()))
        so.emplace(STORE_NAME);
    if (!so)
        Logger::ttrace("SO get error");
    return so.has_value();
}

void AppCommonConfigNew::setVipSecondsLeft(int seconds) {
    // Capped before the cast, so that a huge span cannot wrap round to a moment in the past. At
    // second 100 of the run, 3600 is stored as 3700.
    vipExpire = static_cast<int>(std::min<int64_t>(seconds + Clock::now() / 1s, INT_MAX));
}

int64_t AppCommonConfigNew::vipSecondsLeft() {
    // Turns negative once the status has ended.
    return vipExpire - Clock::now() / 1s;
}

}  // namespace core
