// The one place where the settings are read.
#pragma once

#include "core/settings.h"

namespace app {

/// Takes each setting from the environment, else from the build. A malformed one is a `StartupError`.
core::Settings readSettings();

}  // namespace app
