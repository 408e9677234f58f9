/*
 * Opens signed modules and loads native code out of them. `Module::open` has the bytes checked
 * against the key that `trustKey` stored last, compares kind, name and ABI id with what the caller
 * asked for, and keeps either the code or the files. `loadCode` puts the code into a sealed memory
 * file, lets the dynamic loader open it there and looks up an entry point. Failures in both come
 * back as text through an optional pointer.
 */
#include "platform/modules/module.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/modules/container.h"

namespace platform {
namespace {

QByteArray& trustedKey() {
    static QByteArray key;
    return key;
}

void report(QString* error, const QString& reason) {
    if (error)
        *error = reason;
}

/// Why `content` is not the module that was asked for; empty when it is.
QString objectionTo(const std::optional<ModuleContent>& content, ModuleKind kind, const QString& name) {
    // Must come first, as the tests below read through the optional.
    if (!content)
        return "is damaged or not signed with the trusted key";
    if (content->kind != kind)
        return "is of the wrong kind";
    if (content->name != name)
        return "carries another name";
    if (content->abi != moduleAbi(kind))
        return "was made for another version of the client";
    return {};
}

/// A file in memory that holds `bytes` and that nobody can change any more; -1 on failure.
int sealedFile(const QByteArray& bytes) {
    const int descriptor = memfd_create("tirrasol-module", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (descriptor < 0)
        return -1;
    QFile file;
    // The seals come after the write, which they would forbid. Unbuffered, the bytes are in the
    // memory file by then. QFile leaves a descriptor it was handed open, so the caller gets it
    // still usable.
    if (file.open(descriptor, QFile::WriteOnly | QFile::Unbuffered) && file.write(bytes) == bytes.size() &&
        fcntl(descriptor, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) == 0)
        return descriptor;
    close(descriptor);
    return -1;
}

void* openLibrary(const QByteArray& code, QString* error) {
    const int descriptor = sealedFile(code);
    if (descriptor < 0) {
        report(error, "The module's code could not be put into memory");
        return nullptr;
    }
    // On success the descriptor stays open: the loader knows a library by its path, and would take another
    // module under the same number for this one.
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(descriptor);
    // Symbols are resolved at once, so a missing one fails here and not in a later call. They stay
    // hidden from other libraries.
    void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        report(error, QString("The module's code could not be loaded: ") + dlerror());
        close(descriptor);
    }
    return library;
}

}  // namespace

bool Module::trustKey(const QString& publicKey) {
    const auto key = QByteArray::fromBase64Encoding(publicKey.trimmed().toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    // A refused key leaves the former one in place.
    if (!key || key.decoded.size() != MODULE_KEY_BYTES)
        return false;
    trustedKey() = key.decoded;
    return true;
}

std::optional<Module> Module::open(const QByteArray& bytes, ModuleKind kind, const QString& name,
                                   QString* error) {
    const auto content = unsealModule(bytes, trustedKey());
    if (const QString objection = objectionTo(content, kind, name); !objection.isEmpty()) {
        report(error, QString("The module \"%1\" %2").arg(name, objection));
        return std::nullopt;
    }
    Module module;
    if (kind == ModuleKind::Code)
        module.code_ = content->files.value(MODULE_CODE_FILE);
    else
        module.files_ = content->files;
    return module;
}

void* Module::loadCode(const char* entryPoint, QString* error) const {
    if (code_.isEmpty()) {
        report(error, "The module holds no code");
        return nullptr;
    }
    static QHash<QByteArray, void*> libraries;
    // Keyed by the digest of the code, so equal modules share one library. A failed load leaves
    // null here, and the next call tries again.
    void*& library = libraries[QCryptographicHash::hash(code_, QCryptographicHash::Sha256)];
    if (!library)
        library = openLibrary(code_, error);
    if (!library)
        return nullptr;
    void* function = dlsym(library, entryPoint);
    if (!function)
        report(error, QString("The module has no entry point \"%1\"").arg(entryPoint));
    return function;
}

}  // namespace platform
