/*
 * Builds the record of settings that a room receives in initParams. gameRoomParams gathers it from
 * AppConfig, AppCommonConfigNew, AppSession and the cached downloads, and privateRoomParams
 * derives its own from that result, so a new game parameter reaches private rooms too unless it is
 * excluded there. The values are read at the time of the call, so settings such as the panel
 * height must be in place before the room starts.
 */
#include "screens/room/room_params.h"

#include "core/cache/list_file_cache.h"
#include "core/config/app_common_config_new.h"
#include "core/config/app_config.h"
#include "screens/base/app_session.h"

namespace screens {
namespace {

// Yields an empty string for a key that has no cached download.
QString cached(const QString& key) {
    return ListFileCache::cachedURL.value(key);
}

Value fontList() {
    return Value::list({AppConfig::listFonts.begin(), AppConfig::listFonts.end()});
}

}  // namespace

Value gameRoomParams() {
    using Config = AppConfig;
    using Common = AppCommonConfigNew;
    // On iOS the bottle path comes from the download cache, elsewhere from the configuration.
    Value params = Value::record({
        {"scaleFactor", Config::scaleFactor},
        {"appWidth", Config::appWidth},
        {"appHeight", Config::appHeight},
        {"appGameHeight", Config::appGameHeight},
        {"is_vk", Config::is_vk},
        {"auth_link1", Config::api_url1},
        {"site_session_id", Config::site_session_id},
        {"login", Config::login},
        {"ip_ms", Config::cs_url},
        {"currentFontIndex", Config::currentFontIndex},
        {"port_ms", Config::cs_port},
        {"avatars_url", Config::avatars_url},
        {"avatars_folder", Config::avatars_folder},
        {"game_type", Config::ROOM_CATEGORY_TYPE},
        {"bottle_path", Config::site_type == Config::SITE_TYPE_IOS ? cached("bottle") : Config::bottle_path},
        {"selected_id_room", AppSession::room_id},
        {"lang", Config::lang},
        {"lang_folder", Config::lang_folder},
        {"smiles_url", cached("smiles")},
        {"name", Config::name},
        {"session_id", Config::session_id},
        {"sex", Config::sex},
        {"price_for_pr", Config::private_price},
        {"currency_for_pr", Config::private_currency},
        {"room_number", Config::room_number},
        {"site_type", Config::site_type},
        {"price_for_gift", Config::price_for_gift},
        {"gifts_link", Config::gifts_link},
        {"is_moder", Config::is_moder},
        {"ban_time", Config::ban_time},
        {"moder_notice", Config::moder_notice},
        {"price_for_spy", Config::price_for_spy},
        {"banner", Common::banner},
        {"listFonts", fontList()},
        {"town", Common::town},
        {"selectedAgeGroup", Config::selectedAgeGroup},
        {"panelHeight", Config::appPanelHeight},
        {"config_lang_file", cached(Config::lang)},
        {"show_over_18", Config::show_over_18},
    });
    // An optional key is left out rather than sent empty, so its presence alone tells the room
    // that a value was set.
    if (!Common::selvarin_folder.isEmpty())
        params.set("selvarin_folder", Common::selvarin_folder);
    if (!Config::selvarin_avatar.isEmpty())
        params.set("selvarin_avatar", Config::selvarin_avatar);
    return params;
}

Value privateRoomParams() {
    const QStringList onlyForGames = {"game_type", "listFonts", "show_over_18"};
    Value params = Value::record({{"id_pr", AppConfig::private_room_id}});
    for (const auto& [key, value] : gameRoomParams().fields()) {
        if (!onlyForGames.contains(key))
            params.set(key, value);
        // from_room repeats the current room number: with room_number 12, the record holds 12
        // under both keys. It is added while lang is copied, a key that gameRoomParams supplies on
        // every call.
        if (key == "lang")
            params.set("from_room", AppConfig::room_number);
    }
    return params;
}

}  // namespace screens
