// The game's rooms, for every service that has to agree with the room list.
#pragma once

#include "endpoints/endpoints.h"
#include "http/json.h"

namespace sandbox {

/// The game-info document as the sender of `request` gets it; "rooms" holds the rooms by id. Null when the
/// www folder has none.
Json gameInfo(const Site& site, const Request& request);

}  // namespace sandbox
