// The service that lists who is playing, and the store of their snapshots.
#pragma once

#include "account/prelude.h"
#include "platform/net/http.h"

namespace account {

struct PlayerFilter {
    /// 0 for all, 1 for boys, 2 for girls.
    int gender = 0;
    QString nick;
    /// Asks for the names of places and rooms in the current language.
    bool localized = false;
};

HttpRequest playerSearchRequest(const PlayerFilter& filter = {});

/// The player records of a reply in its order, each with its key as "id"; none when it is no JSON.
std::optional<QList<Value>> playersOf(const QByteArray& reply);

/// The address of a player's latest picture; empty for an id that is not made of digits.
QString snapshotUrl(const QString& id);

}  // namespace account
