// The records with which rooms are started.
#pragma once

#include "platform/base/value.h"
#include "screens/prelude.h"

namespace screens {

/// Both are built from the current state. The ban list, the moderators' notice and the banner are handed
/// over as the very objects, so a room sees later changes to them.
Value gameRoomParams();
Value privateRoomParams();

}  // namespace screens
