// tirrasol-pack: makes signing keys, and packs files into a signed module.

#include <cstdio>
#include <stdexcept>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/modules/container.h"

namespace {

using namespace platform;

constexpr auto USAGE = R"(Usage:
  tirrasol-pack keygen KEY
      Writes a new private key to the file KEY and prints its public key.
  tirrasol-pack font|artwork|code NAME KEY OUTPUT FILE...
      Packs the files (for code: one shared object) into the module NAME, signed with KEY.
)";

// The first argument of a packing command; a word that is not a key here leads to the usage text.
const QMap<QString, ModuleKind> KINDS = {
    {"font", ModuleKind::Font}, {"artwork", ModuleKind::Artwork}, {"code", ModuleKind::Code}};

void require(bool condition, const QString& complaint) {
    if (!condition)
        throw std::runtime_error(complaint.toStdString());
}

QByteArray read(const QString& path) {
    QFile file(path);
    require(file.open(QFile::ReadOnly), "cannot read " + path);
    return file.readAll();
}

// `NewOnly` makes the opening fail if the file exists, and the permissions are given at creation,
// so the key is never readable by others even for a moment. The public key is printed only after
// the private one is written.
void generateKey(const QString& path) {
    const QByteArray key = generateSigningKey();
    QFile file(path);
    require(!key.isEmpty() && file.open(QFile::NewOnly, QFile::ReadOwner | QFile::WriteOwner) &&
                file.write(key) == key.size() && file.flush(),
            "cannot create " + path + " (an existing key is never replaced)");
    std::puts(qPrintable(publicKeyOf(key)));
}

void pack(ModuleKind kind, const QString& name, const QString& keyPath, const QString& output,
          const QStringList& paths) {
    ModuleContent content{.kind = kind, .name = name, .abi = moduleAbi(kind)};
    for (const QString& path : paths) {
        // Code gets one fixed name whatever the path says, so the check below also refuses a
        // second shared object. For other kinds the folders are dropped, and `a/x.png` clashes
        // with `b/x.png`.
        const QString fileName = kind == ModuleKind::Code ? MODULE_CODE_FILE : QFileInfo(path).fileName();
        require(!content.files.contains(fileName), "the module would hold \"" + fileName + "\" twice");
        content.files[fileName] = read(path);
    }
    // An empty result is taken to mean that the key could not be used.
    const QByteArray module = sealModule(content, read(keyPath));
    require(!module.isEmpty(), keyPath + " is no Ed25519 private key");
    // QSaveFile writes to a temporary file and puts it in place on `commit`, so a failure leaves
    // an earlier module as it was.
    QSaveFile file(output);
    require(
        file.open(QFile::WriteOnly) && file.write(module) == module.size() && file.flush() && file.commit(),
        "cannot write " + output);
}

}  // namespace

int main(int argc, char** argv) try {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() == 2 && arguments[0] == "keygen") {
        generateKey(arguments[1]);
    } else if (arguments.size() >= 5 && KINDS.contains(arguments[0])) {
        // Five arguments are the least: kind, name, key, output and one file.
        pack(KINDS[arguments[0]], arguments[1], arguments[2], arguments[3], arguments.mid(4));
    } else {
        // Help that was asked for is a success on the standard output; wrong arguments give 2, and
        // a failure in the work gives 1.
        const bool asked = arguments == QStringList{"--help"};
        std::fputs(USAGE, asked ? stdout : stderr);
        return asked ? 0 : 2;
    }
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "tirrasol-pack: %s\n", error.what());
    return 1;
}
