/*
 * Fills in what the base room leaves open: the title, which players sit as guests, and further
 * menu buttons. The title is asked for while the room is built, the guests and buttons once the
 * player search has answered. Moving on, inviting a partner and leaving all go out through send().
 */
#include "common/public_room.h"

#include "core/config/config_loader.h"
#include "i18n/lang_obj_new.h"
#include "screens/base/app_events.h"
#include "screens/room/project_utils.h"

namespace rooms {

PublicRoom::PublicRoom(QStringList smiles)
    : Room({.centreX = 326, .guestSeats = {0, 270, 90, 315, 45, 225, 135}, .smiles = std::move(smiles)}) {}

QString PublicRoom::title() const {
    return ProjectUtils::getRoomTitle().trimmed() + " №" + params()["room_number"].toText();
}

QList<Value> PublicRoom::guestsAmong(const QList<Value>& players) const {
    QList<Value> guests = players;
    guests.removeIf([this](const Value& player) { return player["id_room"].toInt() != roomId(); });
    return guests;
}

void PublicRoom::extendMenu() {
    if (const auto next = nextRoomId()) {
        const auto changeRoom = [this, next] {
            send(AppEvents::GAME_EVENT_CHANGE_ROOM, Value::record({{"num", *next}}));
        };
        addButton("next_room_btn", trans(LangObjNew::and_change_room), {this, changeRoom});
    }
    if (partner().isPresent())
        addButton("private_btn", trans(LangObjNew::and_private_room), {this, &PublicRoom::enterPrivateRoom});
}

std::optional<int> PublicRoom::nextRoomId() const {
    const QList<Value> list = ConfigLoader::selvarinRoomList.items();
    // A lone room would lead back to itself, and an empty list would make the remainder below
    // divide by zero.
    if (list.size() < 2)
        return std::nullopt;
    const auto here =
        std::ranges::find(list, roomId(), [](const Value& room) { return room["room_id"].toInt(); });
    // In a list of three, index 2 gives (2 + 1) % 3 = 0, the first room again.
    return list[(here - list.begin() + 1) % list.size()]["room_id"].toInt();
}

/// The private room takes the id of the invited player, by which it knows whom to seat.
void PublicRoom::enterPrivateRoom() {
    send(AppEvents::GAME_EVENT_ENTER_PRIVATE_ROOM, Value::record({{"room_id", partner()["id"].toInt()}}));
}

void PublicRoom::closeRoom() {
    // The next-room button sends the same event with "num"; leaving names no room.
    send(AppEvents::GAME_EVENT_CHANGE_ROOM);
}

}  // namespace rooms
