// Signed modules for tests.
#pragma once

#include "platform/modules/container.h"

namespace support {

/// Packs and signs a module with a key that the client trusts from then on.
inline QByteArray signedModule(platform::ModuleKind kind, const QString& name, const platform::FileSet& files,
                               const QString& abi = {}) {
    using namespace platform;
    static const QByteArray key = generateSigningKey();
    Module::trustKey(publicKeyOf(key));
    return sealModule({kind, name, abi.isEmpty() ? moduleAbi(kind) : abi, files}, key);
}

/// The same for the bytes of a shared object.
inline QByteArray signedCodeModule(const QString& name, const QByteArray& library) {
    return signedModule(platform::ModuleKind::Code, name, {{platform::MODULE_CODE_FILE, library}});
}

}  // namespace support
