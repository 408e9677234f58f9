// Stores the user's choice of a room, or of a kind of rooms, where the game screens read it.
#pragma once

#include "platform/base/value.h"
#include "screens/prelude.h"

namespace screens {

void chooseKissRooms();
void choosePhotoKissRooms();

/// Takes id, number, media server and bottle from the room's own record in `ConfigLoader`'s list. False, and
/// nothing changes, when the list has no such room.
bool chooseRoom(int roomId);
/// Takes only the media server of a room record.
void useMediaServerOf(const Value& room);

}  // namespace screens
