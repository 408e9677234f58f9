/*
 * Gives the static members their storage and start values, and works out the time left in a room
 * from the clock and two fields that room code sets.
 */
#include "core/config/spare_config.h"

#include "platform/base/numbers.h"
#include "platform/time/clock.h"

namespace core {

QString SpareAppConfig::CONNECT_SERVER, SpareAppConfig::api_url, SpareAppConfig::PAYMENT_SERVICE,
    SpareAppConfig::local_lang_folder, SpareAppConfig::REV_CODE, SpareAppConfig::APPSFLYER_CODE,
    SpareAppConfig::registration_url, SpareAppConfig::rooms_url, SpareAppConfig::vc_id,
    SpareAppConfig::defaultCam;
Value SpareAppConfig::users_pos = Value::record(), SpareAppConfig::throw_out_price = Value::record();
Value SpareAppConfig::gifts_catalog = Value::list(), SpareAppConfig::gifts = Value::list(),
      SpareAppConfig::bot_just_video = Value::list(), SpareAppConfig::bot_chosen_kisses = Value::list(),
      SpareAppConfig::bot_leading_kisses = Value::list(), SpareAppConfig::bot_chosen_not_kiss = Value::list(),
      SpareAppConfig::bot_leading_not_kiss = Value::list();

// With room_time_end 600 and room_time_zero 100, a clock at 160.7 seconds gives 600 - 60.7 =
// 539.3, so 539. Nothing stops the result at 0: once the time is up it turns negative.
int SpareAppConfig::real_room_time() {
    const std::chrono::duration<double> sinceStart = Clock::now();
    return toInt32(room_time_end - (sinceStart.count() - room_time_zero));
}

QString SpareCommonConfig::fight_path, SpareCommonConfig::files_path;
QString SpareCommonConfig::hide_social_profiles = "";
Value SpareCommonConfig::gunPrices = Value::list();
const Value SpareCommonConfig::gunArsenal = Value::record();
// The round brackets matter: QList<int>(8, 1) is eight ones, while braces would make the two
// entries 8 and 1. The parts add up to 6 + 8 + 1 + 12 = 27 entries.
QList<int> SpareCommonConfig::allowedShoots =
    QList<int>{5, 2, 2, 3, 24, 24} + QList<int>(8, 1) + QList<int>{100} + QList<int>(12, 1);
// Must stay below allowedShoots, since statics of one file are initialised in the order of their
// definitions.
int SpareCommonConfig::numGuns = int(allowedShoots.size());

}  // namespace core
