// How the search screens read a player record of the search reply.
#pragma once

#include <algorithm>
#include <climits>

#include "platform/base/value.h"
#include "screens/prelude.h"

namespace screens {

/// What stands for the nick of a player who has none.
constexpr auto NO_NAME = "??????????";

/// The player's nick, as text to show as it is written.
inline QString nickOf(const Value& player) {
    const QString name = player["name"].toText();
    return name.isEmpty() ? NO_NAME : name;
}

/// The room the player is in; 0 for a record without one.
inline uint roomOf(const Value& player) {
    return uint(std::clamp<int64_t>(player["id_room"].toInt64(), 0, UINT_MAX));
}

}  // namespace screens
