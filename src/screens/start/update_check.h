// Tells the user when the store has a newer version of the client.
#pragma once

#include <QString>

#include "screens/prelude.h"

namespace screens {

/// Compares number by number; missing numbers count as 0.
bool isNewerVersion(const QString& candidate, const QString& installed);

/// Needs the game info. The alert's button opens the application's page in the store.
void checkForUpdates();

}  // namespace screens
