#include "app/client.h"

#include <QFileInfo>

#include "app/startup_error.h"
#include "core/settings.h"
#include "platform/modules/module.h"
#include "platform/net/http.h"
#include "platform/storage/files.h"
#include "platform/storage/keyring.h"
#include "platform/window/application.h"

namespace app {
namespace {

constexpr Millis KEYRING_PATIENCE = 3s;

void trustCaFile(const QString& path) {
    const auto pem = Files::read(QFileInfo(path).absoluteFilePath());
    if (!pem || !Http::trustCertificates(*pem))
        throw StartupError("TIRRASOL_CA_FILE must name a readable file of PEM certificates");
}

void useDataFolder(const QString& path) {
    const QString folder = QFileInfo(path).absoluteFilePath();
    if (!Files::makeFolder(folder) || !QFileInfo(folder).isWritable())
        throw StartupError("TIRRASOL_DATA_DIR must name a folder that can be written to");
    Files::setStorageRoot(folder);
}

void setUpPlatform(const core::Settings& settings) {
    if (!Module::trustKey(settings.moduleKey))
        throw StartupError("TIRRASOL_MODULE_KEY must be an Ed25519 public key: 32 bytes in Base64");
    if (!settings.caFile.isEmpty())
        trustCaFile(settings.caFile);
    if (!settings.dataDir.isEmpty())
        useDataFolder(settings.dataDir);
    Keyring::open();
}

}  // namespace

Client::Client(QSize size) {
    setUpPlatform(core::settings());
    stage_ = make<Stage>(size);
    window_.emplace(stage_, "Tirrasol");
}

Client::~Client() {
    window_.reset();
    Application::runUntil([] { return !Keyring::isWriting(); }, KEYRING_PATIENCE);
}

}  // namespace app
