#include "photo/make_photo.h"

#include "core/config/app_config.h"
#include "core/settings.h"
#include "i18n/lang_obj_new.h"
#include "photo/camera_alert.h"
#include "photo/photo_maker_form.h"
#include "photo/picture_panel.h"
#include "photo/snapshot_panel.h"
#include "photo/upload_image_util.h"
#include "platform/display/stage.h"
#include "ui/text/ui_label.h"

namespace photo {
namespace {

constexpr double FOG_ALPHA = 0.6;
constexpr int LEFT = PhotoMakerForm::CONTENT_LEFT;

Weak<MakePhoto> openDialog;

/// The camera named "1" where the device has one, else its first; what the adapter chose only when the
/// device gives neither.
Ptr<Camera> preferredCamera(const Ptr<Camera>& offered) {
    CameraService& service = CameraService::current();
    if (service.names().size() > 1) {
        for (const int index : {1, 0})
            if (const auto camera = service.camera(index))
                return camera;
    }
    return offered;
}

/// The user's picture in the folder of the users' pictures.
QString userPicture() {
    return MakePhoto::avatarsUrl() + QString::number(AppConfig::user_id) + ".jpg";
}

}  // namespace

QString MakePhoto::avatarsUrl() {
    return "https://" + settings().photoHost + "/usersim/users/";
}

QString MakePhoto::sendAvatarsUrl() {
    return "https://" + settings().photoHost + "/usersim/simg.php";
}

Ptr<MakePhoto> MakePhoto::show(const QString& mess, const Ptr<Container>& owner, Callback<> callbackFunction,
                               double scale, const QString& fontFamily) {
    if (const auto open = openDialog.lock()) {
        open->callback_ = {};
        open->close();
        return nullptr;
    }
    const auto dialog = make<MakePhoto>(scale, fontFamily);
    openDialog = dialog;
    if (owner) {
        dialog->callback_ = std::move(callbackFunction);
        dialog->showOver(owner, mess);
    }
    return dialog;
}

bool MakePhoto::isActive() {
    const auto open = openDialog.lock();
    return open && !open->currentState_.isEmpty();
}

void MakePhoto::init() {
    setName("MakePhoto");
    fog_ = add<Container>("fog");
    photoMaker_ = add<PhotoMakerForm>("photoMaker");
    photoMaker_->on(PhotoMakerForm::CLOSE, this, [this](Event& event) { close(&event); });
}

void MakePhoto::showOver(const Ptr<Container>& owner, const QString& mess) {
    owner_ = owner;
    fog_->fillRect({0, 0, owner->width(), owner->height()}, 0x000000, FOG_ALPHA);
    photoMaker_->setSize(PhotoMakerForm::BASE_WIDTH, PhotoMakerForm::BASE_HEIGHT);
    photoMaker_->setScale(scale_);
    centre();
    photoMaker_->add<UILabel>("titleLabel", mess, 0x000000, 18, fontFamily_)->setPosition(LEFT, 10);
    openPictureState();
    owner->addChild(share(this));
    owner->on(Event::ADDED, this, &MakePhoto::stayOnTop);
}

/// Whatever the owner gets later, a screen or a popup, goes below the dialog.
void MakePhoto::stayOnTop() {
    if (const auto owner = owner_.lock(); owner && owner->childCount() > 0)
        owner->addChild(share(this));
}

void MakePhoto::centre() {
    photoMaker_->setPosition(int((AppConfig::appWidth - photoMaker_->width() * scale_) / 2),
                             int((AppConfig::appHeight - photoMaker_->height() * scale_) / 2));
}

void MakePhoto::close(const Event* event) {
    const auto self = share(this);
    if (!currentState_.isEmpty()) {
        awaitsCamera_ = false;
        takeDownState();
        if (const auto owner = owner_.lock())
            owner->off(this);
        fog_->clearDrawing();
        removeFromParent();
        UploadImageUtil::dispatcher.off(this);
    }
    if (openDialog.lock() == self)
        openDialog.reset();
    if (callback_ && !event)
        std::exchange(callback_, {})();
}

void MakePhoto::takeDownState() {
    if (currentState_ == MAKE_PHOTO)
        makePhoto_->takeDown();
    else if (currentState_ == USE_PHOTO)
        usePhoto_->takeDown();
    currentState_.clear();
}

void MakePhoto::openPictureState() {
    currentState_ = USE_PHOTO;
    if (!usePhoto_)
        buildPictureState();
    usePhoto_->showOn(photoMaker_, userPicture());
    centre();
}

/// A picked picture goes up whole; OK closes with the callback.
void MakePhoto::buildPictureState() {
    usePhoto_ = make<PicturePanel>();
    usePhoto_->setName("use_photo");
    usePhoto_->build({.picked = {this, &MakePhoto::upload},
                      .camera = {this, &MakePhoto::askForCamera},
                      .ok = {this, [this] { close(); }}},
                     trans(LangObjNew::and_photo_notice));
}

/// The picture state stays until there is a camera to show; without one the user learns why, and may go
/// on with a gallery picture.
void MakePhoto::askForCamera() {
    awaitsCamera_ = true;
    CameraAdapter::requestCamera({this, &MakePhoto::onCameraAnswer});
}

void MakePhoto::onCameraAnswer(const CameraAnswer& answer) {
    // A dialog that has left the stage hears no more of the camera.
    if (!std::exchange(awaitsCamera_, false) || currentState_ != USE_PHOTO || !stage())
        return;
    const Ptr<Camera> camera = answer.camera ? preferredCamera(answer.camera) : nullptr;
    if (!camera) {
        // Whatever the reason that no camera came, it is named alike; only a refusal keeps its own words.
        CameraAnswer missing = answer;
        if (missing.msg == CameraAdapter::NOT_SUPPORTED)
            missing.msg.clear();
        return showCameraAlertAbove(missing, share(stage()));
    }
    takeDownState();
    openCameraState(camera);
}

void MakePhoto::openCameraState(const Ptr<Camera>& camera) {
    currentState_ = MAKE_PHOTO;
    photoMaker_->setSize(SnapshotPanel::WIDTH, SnapshotPanel::HEIGHT);
    if (!makePhoto_)
        buildCameraState();
    makePhoto_->showOn(photoMaker_, camera);
    centre();
}

void MakePhoto::buildCameraState() {
    makePhoto_ = make<SnapshotPanel>(QSize(cameraWidth, cameraHeigh));
    makePhoto_->setName("make_photo");
    makePhoto_->build(fontFamily_, {this, &MakePhoto::upload});
}

/// Any reply counts: the service's verdict is not read.
void MakePhoto::upload(const QImage& picture) {
    UploadImageUtil::dispatcher.on(Event::COMPLETE, this, &MakePhoto::onUploaded, {.once = true});
    UploadImageUtil::sendImageWIthId(uint32_t(AppConfig::user_id), picture, sendAvatarsUrl());
}

void MakePhoto::onUploaded() {
    if (currentState_ == USE_PHOTO) {
        usePhoto_->loadAvatar(userPicture());
    } else if (currentState_ == MAKE_PHOTO) {
        takeDownState();
        openPictureState();
    }
}

}  // namespace photo
