/*
 * Copies a chosen category or room into the static settings of AppConfig and AppSession, so a
 * later choice overwrites an earlier one. chooseRoom searches the loaded list and passes the
 * record it finds to useMediaServerOf, which also works alone.
 */
#include "screens/base/chosen_room.h"

#include "core/config/app_config.h"
#include "core/config/config_loader.h"
#include "screens/base/app_session.h"

namespace screens {
namespace {

void chooseCategory(const QString& moduleKey, uint type, const QString& category) {
    AppConfig::PCKG_NAME = moduleKey;
    AppConfig::setROOM_NUMBER_TYPE(type);
    AppConfig::ROOM_CATEGORY_TYPE = category;
}

}  // namespace

void chooseKissRooms() {
    chooseCategory(AppConfig::PCKG_NAME_ONDRAVA, AppConfig::ROOM_KISS, AppConfig::ROOM_CATEGORY_VIDEO);
}

void choosePhotoKissRooms() {
    chooseCategory(AppConfig::PCKG_NAME_SELVARIN, AppConfig::ROOM_SELVARIN, AppConfig::ROOM_CATEGORY_PHOTO);
}

bool chooseRoom(int roomId) {
    // The first record with a matching id wins, and nothing is written before one is found.
    for (const Value& room : ConfigLoader::selvarinRoomList.items()) {
        if (room["room_id"].toInt() != roomId)
            continue;
        AppSession::room_id = roomId;
        AppConfig::room_number = room["room_num"].toInt();
        AppConfig::bottle_path = room["bottle_path"].toText();
        useMediaServerOf(room);
        return true;
    }
    return false;
}

void useMediaServerOf(const Value& room) {
    AppConfig::cs_url = room["ip_vs"].toText();
    // The URL carries the scheme and host alone; the port is stored separately below.
    AppConfig::vc_url = "rtmp://" + AppConfig::cs_url;
    AppConfig::cs_port = room["port_ms"].toInt();
}

}  // namespace screens
