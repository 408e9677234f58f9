// Signed modules: the one container in which fonts, artwork and rooms are downloaded.
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "platform/base/file_set.h"

namespace platform {

constexpr auto MODULE_EXTENSION = ".tmod";

enum class ModuleKind : quint8 { Font = 1, Artwork = 2, Code = 3 };

/// A module whose signature, kind, name and ABI id have been checked. There is no other way to get one,
/// so nothing unverified can be registered or run.
class Module {
public:
    /// Sets the Ed25519 public key (32 bytes, as Base64) that modules must be signed with; false when the
    /// text is no such key. Until then every module is refused.
    static bool trustKey(const QString& publicKey);

    /// Verifies the container `bytes`, which must hold the module `name` of that kind, made for this
    /// build. Otherwise there is no module, and `error` says why.
    static std::optional<Module> open(const QByteArray& bytes, ModuleKind kind, const QString& name,
                                      QString* error = nullptr);

    /// The content of a font or artwork module.
    const FileSet& files() const { return files_; }

    /// Loads a code module from the very bytes that were verified and gives its function `entryPoint`; null,
    /// with the reason in `error`, when that fails. The code stays for the rest of the run, because objects
    /// made by it may; loading the same bytes again reuses it.
    void* loadCode(const char* entryPoint, QString* error = nullptr) const;

private:
    Module() = default;

    FileSet files_;
    QByteArray code_;
};

}  // namespace platform
