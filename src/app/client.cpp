#include "app/client.h"

#include <QFileInfo>

#include "account/api/auth_api_tirrasol.h"
#include "app/startup_error.h"
#include "core/config/app_config.h"
#include "core/main/tirrasol.h"
#include "core/settings.h"
#include "platform/device/sandbox_billing.h"
#include "platform/display/picture.h"
#include "platform/media/camera_back_ends.h"
#include "platform/modules/module.h"
#include "platform/net/http.h"
#include "platform/storage/files.h"
#include "platform/storage/keyring.h"
#include "platform/symbols/library.h"
#include "platform/text/fonts.h"
#include "platform/window/application.h"
#include "screens/start/preloader_view.h"

namespace app {
namespace {

constexpr Millis KEYRING_PATIENCE = 3s;
constexpr int ICON_SIDE = 128;

void trustCaFile(const QString& path) {
    const auto pem = Files::read(QFileInfo(path).absoluteFilePath());
    if (!pem || !Http::trustCertificates(*pem))
        throw StartupError("TIRRASOL_CA_FILE must name a readable file of PEM certificates");
}

/// The folder that `setting` names, or else the standard one. Files are made private in it, but another user
/// who may write to it could put links or files of theirs there. One that others may only read is the user's
/// own choice, and is used as it is.
void useDataFolder(const QString& setting) {
    const QString folder = setting.isEmpty() ? Files::storagePath() : QFileInfo(setting).absoluteFilePath();
    const auto refuse = [&](const QString& want) {
        throw StartupError(setting.isEmpty() ? "the data folder " + folder + " must be a folder " + want
                                             : "TIRRASOL_DATA_DIR must name a folder " + want);
    };
    if (!Files::makeFolder(folder) || !QFileInfo(folder).isWritable())
        refuse("that can be written to");
    if (QFileInfo(folder).permissions() & (QFile::WriteGroup | QFile::WriteOther))
        refuse("that other users cannot write to (chmod go-w)");
    Files::setStorageRoot(folder);
}

/// The sandbox's store is the only one that the client can reach; without it there is no billing.
void useSandboxStore(const core::Settings& settings) {
    if (!SandboxBilling::isPublicKey(settings.billingKey))
        throw StartupError("TIRRASOL_BILLING_KEY must be an RSA-2048 public key in Base64");
    Billing::install(make<SandboxBilling>(settings.billingHost));
}

void setUpPlatform(const core::Settings& settings) {
    if (!Module::trustKey(settings.moduleKey))
        throw StartupError("TIRRASOL_MODULE_KEY must be an Ed25519 public key: 32 bytes in Base64");
    if (!settings.caFile.isEmpty())
        trustCaFile(settings.caFile);
    useDataFolder(settings.dataDir);
    if (!settings.billingHost.isEmpty())
        useSandboxStore(settings);
    CameraService::install(makeCameraService(settings.camera));
    Keyring::open();
    Http::setIdleLimit(std::chrono::seconds(settings.httpIdleLimit.toInt()));
    Http::warmUp();
    Fonts::warmUp();
}

Ptr<Node> makeFirstScreen(const Ptr<Container>& viewContainer) {
    return make<screens::PreloaderView>(viewContainer);
}

QImage windowIcon() {
    const auto symbol = Library::create("brand_kiss");
    const QRectF box = symbol->bounds();
    const double scale = ICON_SIDE / std::max(box.width(), box.height());
    QTransform centred = QTransform::fromTranslate(ICON_SIDE / 2.0, ICON_SIDE / 2.0);
    centred.scale(scale, scale).translate(-box.center().x(), -box.center().y());

    QImage icon = blankPicture({ICON_SIDE, ICON_SIDE});
    drawInto(icon, *symbol, centred);
    return icon;
}

}  // namespace

Client::Client(QSize size) {
    setUpPlatform(core::settings());
    core::AppConfig::applySettings();
    stage_ = make<Stage>(size);
    window_.emplace(stage_, "Tirrasol", Callback<>(stage_, [stage = stage_.get()] {
                        stage->add<core::tirrasol>(
                            "root",
                            core::StartUp{account::AuthAPITirrasol::activateShareExtension, makeFirstScreen});
                    }));
    window_->setIcon(windowIcon);
}

Client::~Client() {
    window_.reset();
    Application::runUntil([] { return !Keyring::isWriting(); }, KEYRING_PATIENCE);
}

}  // namespace app
