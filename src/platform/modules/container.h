// The byte format of a module and its signature, shared by the client and the packer.
#pragma once

#include <optional>

#include "platform/modules/module.h"

namespace platform {

/// The one file of a code module: its shared object.
constexpr auto MODULE_CODE_FILE = "code";
constexpr qsizetype MODULE_KEY_BYTES = 32;

struct ModuleContent {
    ModuleKind kind = ModuleKind::Font;
    QString name;
    QString abi;
    FileSet files;
};

/// The ABI id that this build writes and expects. Fonts and artwork have a fixed one; that of code is a
/// digest of the client's headers and of the way they are compiled.
QString moduleAbi(ModuleKind kind);

/// A new Ed25519 private key, as PEM.
QByteArray generateSigningKey();
/// The public half of a private key, as Base64; empty when `signingKey` is no Ed25519 key.
QString publicKeyOf(const QByteArray& signingKey);

/// "TMOD", the fields of `content` in their order, and a signature over all of that. Empty when
/// `signingKey` is no Ed25519 key.
QByteArray sealModule(const ModuleContent& content, const QByteArray& signingKey);
/// The content, if the raw key `publicKey` vouches for every byte. Nothing is parsed before that is known.
std::optional<ModuleContent> unsealModule(const QByteArray& bytes, const QByteArray& publicKey);

}  // namespace platform
