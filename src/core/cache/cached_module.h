// The one way from a downloaded module file to its verified content.
#pragma once

#include "core/prelude.h"
#include "platform/modules/module.h"

namespace core {

/// Reads and verifies the module `name` at `cachedURL`, a path from `ListFileCache::cachedURL`. A file that
/// is missing or refused gives no module and loses its stored date, so that the next start fetches it
/// again; the reason goes to the log and to `error`.
std::optional<Module> openCachedModule(const QString& cachedURL, ModuleKind kind, const QString& name,
                                       QString* error = nullptr);

}  // namespace core
