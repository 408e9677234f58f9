// The photo-kiss room.

#include "common/public_room.h"

using namespace rooms;

// Hands back a new PublicRoom through `room`, built with five smile symbols.
extern "C" void tirrasol_make_room(Ptr<RoomModule>& room) {
    room = make<PublicRoom>(
        QStringList{"smile_kiss", "smile_happy", "smile_laugh", "smile_cool", "smile_tongue"});
}
