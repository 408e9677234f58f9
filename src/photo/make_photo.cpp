#include "photo/make_photo.h"

#include "core/config/app_config.h"
#include "core/fonts/font_decorator.h"
#include "core/settings.h"
#include "i18n/lang_obj_new.h"
#include "photo/bitmap_data_loader.h"
#include "photo/camera_alert.h"
#include "photo/image_loader.h"
#include "photo/live_camera_view.h"
#include "photo/photo_maker_form.h"
#include "photo/upload_image_util.h"
#include "platform/display/bitmap.h"
#include "platform/display/stage.h"
#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"
#include "platform/text/text_field.h"
#include "ui/buttons/ui_interactive_button.h"
#include "ui/text/ui_label.h"

namespace photo {
namespace {

constexpr double FOG_ALPHA = 0.6;
constexpr int LEFT = PhotoMakerForm::CONTENT_LEFT, TOP = PhotoMakerForm::CONTENT_TOP;

// The picture state.
constexpr int PICTURE_WIDTH = PhotoMakerForm::BASE_WIDTH, PICTURE_HEIGHT = PhotoMakerForm::BASE_HEIGHT;
constexpr double ICON_SCALE = 1.5;
constexpr int ICON_MARGIN = 20, ICON_GAP = 22;
constexpr QRectF OK_BUTTON(PICTURE_WIDTH - 162 - 16, 226 - 38, 162, 38);
constexpr int NOTICE_WIDTH = PICTURE_WIDTH - 34, NOTICE_GAP = 10;
constexpr double AVATAR_RADIUS = 14;

// The camera state.
constexpr int CAMERA_WIDTH = 410, CAMERA_HEIGHT = 326;
constexpr double PICTURE_RADIUS = 10;
constexpr int BUTTON_GAP = 30, BUTTON_HEIGHT = 37, LABEL_SIZE = 22, SIDE_MARGIN = 40;
constexpr int WIDE_BUTTON = 262, NARROW_BUTTON = 150;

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

QSizeF shownCameraSize() {
    const QSizeF capture(MakePhoto::cameraWidth, MakePhoto::cameraHeigh);
    const double scale =
        std::min(VideoConfig::videoWidth / capture.width(), VideoConfig::videoHeight / capture.height());
    return capture * scale;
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
    photoMaker_->setSize(PICTURE_WIDTH, PICTURE_HEIGHT);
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
        if (camera_)
            camera_->release();
        takeDownState();
        if (const auto owner = owner_.lock())
            owner->off(this);
        fog_->clearDrawing();
        removeFromParent();
        UploadImageUtil::dispatcher.off(this);
        photoLoader_ = nullptr;
    }
    if (openDialog.lock() == self)
        openDialog.reset();
    if (callback_ && !event)
        std::exchange(callback_, {})();
}

void MakePhoto::takeDownState() {
    if (currentState_ == MAKE_PHOTO) {
        camera_->release();
        snapshot_->setImage({});
        makePhoto_->removeFromParent();
    } else if (currentState_ == USE_PHOTO) {
        usePhoto_->removeFromParent();
    }
    currentState_.clear();
}

void MakePhoto::openPictureState() {
    currentState_ = USE_PHOTO;
    photoMaker_->setSize(PICTURE_WIDTH, PICTURE_HEIGHT);
    if (!usePhoto_)
        buildPictureState();
    placeholder_->setVisible(true);
    loadAvatar();
    photoMaker_->addChild(usePhoto_);
    photoMaker_->setHeight(PICTURE_HEIGHT + notice_->textHeight() + NOTICE_GAP);
    centre();
}

void MakePhoto::buildPictureState() {
    usePhoto_ = make<Container>();
    usePhoto_->setName("use_photo");
    upload_btn = addIcon("upload_btn", "IconsUpload");
    upload_btn->setPosition(PICTURE_WIDTH - int(upload_btn->width() / 2) - ICON_MARGIN,
                            int(upload_btn->height() / 2) + TOP);
    upload_btn->on(PointerEvent::CLICK, this, &MakePhoto::pickPicture);

    camera_btn = addIcon("camera_btn", "IconsFoto");
    camera_btn->setPosition(upload_btn->x() - camera_btn->width() - ICON_GAP,
                            int(camera_btn->height() / 2) + TOP);
    camera_btn->on(PointerEvent::CLICK, this, &MakePhoto::askForCamera);

    placeholder_ = usePhoto_->add<Symbol>("placeholder", "GetFoto");
    placeholder_->setPosition(LEFT, TOP);
    addOkButton();
    addNotice();
}

Ptr<Container> MakePhoto::addIcon(const QString& name, const QString& symbol) {
    const auto icon = Library::create(symbol);
    icon->setName(name);
    icon->setScale(ICON_SCALE);
    icon->setCursor(Cursor::Hand);
    icon->setPointerChildren(false);
    usePhoto_->addChild(icon);
    return icon;
}

void MakePhoto::addOkButton() {
    const auto options = shared(UIButtonOptions(FontDecorator::getFont(0)));
    const auto ok_btn = usePhoto_->add<UIInteractiveButton>("ok_btn", "ButtonUI", "OK", options);
    ok_btn->setSize(OK_BUTTON.width(), OK_BUTTON.height());
    ok_btn->setPosition(OK_BUTTON.x(), OK_BUTTON.y());
    ok_btn->on(PointerEvent::CLICK, this, [this] { close(); });
}

void MakePhoto::addNotice() {
    notice_ = usePhoto_->add<TextField>("notice");
    notice_->setDefaultStyle({.family = "Verdana", .size = 14, .align = "left"});
    notice_->setMultiline(true);
    notice_->setWordWrap(true);
    notice_->setText(trans(LangObjNew::and_photo_notice));
    notice_->setPosition(LEFT, TOP + placeholder_->height() + NOTICE_GAP);
    notice_->setWidth(NOTICE_WIDTH);
    notice_->setHeight(notice_->textHeight() + 2 * TextField::GUTTER);
}

/// A fresh picture above the placeholder, which shows until the user's picture has come.
void MakePhoto::loadAvatar() {
    if (avatar_) {
        avatar_->destroy();
        usePhoto_->removeChild(std::exchange(avatar_, nullptr));
    }
    const QString address = avatarsUrl() + QString::number(AppConfig::user_id) + ".jpg";
    avatar_ = make<BitmapDataLoader>(placeholder_->width(), placeholder_->height(), address);
    avatar_->setName("avatar");
    avatar_->setPosition(LEFT, TOP);
    usePhoto_->addChildAt(avatar_, usePhoto_->indexOf(placeholder_) + 1);
    avatar_->on(Event::COMPLETE, this, &MakePhoto::showAvatar);
}

void MakePhoto::showAvatar() {
    if (!avatarMask_) {
        avatarMask_ = usePhoto_->add<Shape>("avatar_mask");
        avatarMask_->fillRoundedRect({0, 0, placeholder_->width(), placeholder_->height()}, AVATAR_RADIUS,
                                     0x000000);
        avatarMask_->setPosition(LEFT, TOP);
    }
    avatar_->setMask(avatarMask_);
    placeholder_->setVisible(false);
}

/// The gallery where the device has one, else the file browser; the picture goes up whole.
void MakePhoto::pickPicture() {
    photoLoader_ = makeImagePicker();
    photoLoader_->dispatcher().on(IImageLoader::IMAGE_UPLOADED, this, &MakePhoto::onPicked);
    photoLoader_->browse();
}

void MakePhoto::onPicked() {
    const auto picker = std::exchange(photoLoader_, nullptr);
    upload(picker->bmpData().copy());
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
    photoMaker_->setSize(CAMERA_WIDTH, CAMERA_HEIGHT);
    if (!makePhoto_)
        buildCameraState();
    showLive(true);
    photoMaker_->addChild(makePhoto_);
    camera_->start(camera);
    centre();
}

void MakePhoto::buildCameraState() {
    makePhoto_ = make<Container>();
    makePhoto_->setName("make_photo");
    const QSizeF shown = shownCameraSize();
    const QPointF place(int((CAMERA_WIDTH - shown.width()) / 2), TOP);

    camera_ = makePhoto_->add<LiveCameraView>("camera", QSize(cameraWidth, cameraHeigh), PICTURE_RADIUS);
    camera_->setPosition(place.x(), place.y());
    // The snapshot is wider than the live picture by a black strip, which its mask keeps out of view.
    const auto corners = makePhoto_->add<Shape>("snapshot_mask");
    corners->fillRoundedRect({{}, shown}, PICTURE_RADIUS, 0x000000, 0);
    corners->setPosition(place.x(), place.y());
    snapshot_ = makePhoto_->add<Bitmap>("snapshot");
    snapshot_->setPosition(place.x(), place.y());
    snapshot_->setMask(corners);

    const double buttonTop = TOP + shown.height() + BUTTON_GAP;
    const auto addButton = [&](const QString& name, const QString& label, double x, double width,
                               void (MakePhoto::*clicked)()) {
        const auto options = shared(UIButtonOptions(fontFamily_, 0, LABEL_SIZE));
        const auto button = makePhoto_->add<UIInteractiveButton>(name, "ButtonUI", label, options);
        button->setSize(width, BUTTON_HEIGHT);
        button->setPosition(x, buttonTop);
        button->on(PointerEvent::CLICK, this, clicked);
        return button;
    };
    take_btn = addButton("take_btn", trans(LangObjNew::take_photo), int((CAMERA_WIDTH - WIDE_BUTTON) / 2),
                         WIDE_BUTTON, &MakePhoto::take);
    retake_btn = addButton("retake_btn", trans(LangObjNew::reshoot),
                           CAMERA_WIDTH - NARROW_BUTTON - SIDE_MARGIN, NARROW_BUTTON, &MakePhoto::retake);
    save_btn =
        addButton("save_btn", trans(LangObjNew::save_photo), SIDE_MARGIN, NARROW_BUTTON, &MakePhoto::save);
}

/// Either the camera's picture with the take button, or the snapshot with retake and save.
void MakePhoto::showLive(bool live) {
    camera_->setVisible(live);
    snapshot_->setVisible(!live);
    if (live)
        snapshot_->setImage({});
    take_btn->setVisible(live);
    retake_btn->setVisible(!live);
    save_btn->setVisible(!live);
}

void MakePhoto::take() {
    snapshot_->setImage(camera_->snapshot());
    showLive(false);
}

void MakePhoto::retake() {
    showLive(true);
}

void MakePhoto::save() {
    upload(snapshot_->image().copy());
}

/// Any reply counts: the service's verdict is not read.
void MakePhoto::upload(const QImage& picture) {
    UploadImageUtil::dispatcher.on(Event::COMPLETE, this, &MakePhoto::onUploaded, {.once = true});
    UploadImageUtil::sendImageWIthId(uint32_t(AppConfig::user_id), picture, sendAvatarsUrl());
}

void MakePhoto::onUploaded() {
    if (currentState_ == USE_PHOTO) {
        loadAvatar();
    } else if (currentState_ == MAKE_PHOTO) {
        takeDownState();
        openPictureState();
    }
}

}  // namespace photo
