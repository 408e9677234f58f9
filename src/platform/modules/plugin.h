// Plug-ins: parts of the platform that stand on heavy libraries, and are therefore loaded on first use.
#pragma once

#include <QString>

namespace platform {

/// The function `entryPoint` of plugins/NAME.so beside the program's folder. Null, with the reason in the
/// log, when it cannot be loaded. A plug-in stays loaded for the rest of the run.
void* loadPlugin(const QString& name, const char* entryPoint);
/// Loads plugins/NAME.so on a thread of its own, so that a later `loadPlugin` finds it in memory. Only the
/// first call for a name does anything; a failure is reported by that later call.
void preloadPlugin(const QString& name);

}  // namespace platform
