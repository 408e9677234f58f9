#include "core/cache/cached_module.h"

#include "core/cache/file_cache.h"
#include "platform/base/log.h"

namespace core {

std::optional<Module> openCachedModule(const QString& cachedURL, ModuleKind kind, const QString& name,
                                       QString* error) {
    QString reason = QString("The module \"%1\" is missing or cannot be read").arg(name);
    if (const auto bytes = Files::read(cachedURL)) {
        if (auto module = Module::open(*bytes, kind, name, &reason))
            return module;
    }
    FileCache::forgetDate(cachedURL);
    writeLog(reason);
    if (error)
        *error = reason;
    return std::nullopt;
}

}  // namespace core
