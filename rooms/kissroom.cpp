// The kiss room.

#include "common/public_room.h"

using namespace rooms;

// Puts a new PublicRoom into `room`, built with these four smile symbols.
extern "C" void tirrasol_make_room(Ptr<RoomModule>& room) {
    room = make<PublicRoom>(QStringList{"smile_kiss", "smile_love", "smile_shy", "smile_wink"});
}
