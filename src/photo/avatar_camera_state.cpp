#include "photo/avatar_camera_state.h"

#include "i18n/lang_obj_new.h"
#include "photo/camera_alert.h"
#include "photo/live_camera_view.h"
#include "photo/photo_maker_form.h"
#include "platform/display/bitmap.h"
#include "platform/display/shape.h"
#include "ui/buttons/ui_interactive_button.h"

namespace photo {
namespace {

constexpr int WIDTH = 410, HEIGHT = 326;
constexpr int TOP = PhotoMakerForm::CONTENT_TOP;
constexpr double SCALE = std::min(1.0 * VideoConfig::videoWidth / VideoConfig::cameraWidth,
                                  1.0 * VideoConfig::videoHeight / VideoConfig::cameraHeight);
/// The live picture and the snapshot, centred under the title band.
constexpr QRectF PICTURE((WIDTH - 220) / 2, TOP, VideoConfig::cameraWidth* SCALE,
                         VideoConfig::cameraHeight* SCALE);
constexpr double CORNER_RADIUS = 10;

constexpr int BUTTON_TOP = TOP + VideoConfig::cameraHeight * SCALE + 30, BUTTON_HEIGHT = 37;
constexpr int SIDE_MARGIN = 40, WIDE_BUTTON = 262, NARROW_BUTTON = 150;
constexpr QRectF TAKE((WIDTH - WIDE_BUTTON) / 2, BUTTON_TOP, WIDE_BUTTON, BUTTON_HEIGHT);
constexpr QRectF RETAKE(WIDTH - NARROW_BUTTON - SIDE_MARGIN, BUTTON_TOP, NARROW_BUTTON, BUTTON_HEIGHT);
constexpr QRectF SAVE(SIDE_MARGIN, BUTTON_TOP, NARROW_BUTTON, BUTTON_HEIGHT);
constexpr int LABEL_SIZE = 22;

}  // namespace

void AvatarCameraState::open() {
    const auto form = form_.lock();
    form->setTitle(trans(LangObjNew::selvarin_title));
    const auto dialog = form->displayObject();
    if (dialog->stage())
        askForCamera();
    else
        dialog->on(Event::ADDED_TO_STAGE, this, &AvatarCameraState::askForCamera, {.once = true});
}

void AvatarCameraState::close() {
    form_.lock()->displayObject()->off(this);
    awaitsCamera_ = false;
    if (camera_)
        camera_->release();
    if (snapshot_)
        snapshot_->setImage({});
    removeFromParent();
}

void AvatarCameraState::askForCamera() {
    const auto form = form_.lock();
    form->photoMaker()->setSize(WIDTH, HEIGHT);
    awaitsCamera_ = true;
    CameraAdapter::requestCamera({this, &AvatarCameraState::onCameraAnswer});
    form->resizeContent();
}

/// The alerts go through the facade, which closes the dialog first: without a camera there is nothing to
/// do here.
void AvatarCameraState::onCameraAnswer(const CameraAnswer& answer) {
    // A dialog that has left the stage hears no more of the camera.
    if (!std::exchange(awaitsCamera_, false) || form_.expired() || !form_.lock()->displayObject()->stage())
        return;
    if (answer.error || !answer.camera)
        showCameraAlert(answer);
    else
        showView(answer.camera);
}

void AvatarCameraState::showView(const Ptr<Camera>& camera) {
    if (!camera_)
        buildView();
    showLive(true);
    form_.lock()->photoMaker()->addChild(share(this));
    camera_->start(camera);
}

void AvatarCameraState::buildView() {
    take_btn = addButton("take_btn", trans(LangObjNew::take_photo), TAKE, &AvatarCameraState::take);
    retake_btn = addButton("retake_btn", trans(LangObjNew::reshoot), RETAKE, &AvatarCameraState::retake);
    save_btn = addButton("save_btn", trans(LangObjNew::save_photo), SAVE, &AvatarCameraState::save);

    camera_ = add<LiveCameraView>("camera");
    camera_->setPosition(PICTURE.x(), PICTURE.y());

    // The snapshot is wider than the live picture by a black strip, which its rounded mask keeps out of view.
    const auto corners = add<Shape>("snapshot_mask");
    corners->fillRoundedRect({{}, PICTURE.size()}, CORNER_RADIUS, 0x000000, 0);
    corners->setPosition(PICTURE.x(), PICTURE.y());
    snapshot_ = add<Bitmap>("snapshot");
    snapshot_->setPosition(PICTURE.x(), PICTURE.y());
    snapshot_->setMask(corners);
}

Ptr<UIInteractiveButton> AvatarCameraState::addButton(const QString& name, const QString& label,
                                                      const QRectF& place,
                                                      void (AvatarCameraState::*clicked)()) {
    const auto options = shared(UIButtonOptions(form_.lock()->fontFamily(), 0, LABEL_SIZE));
    const auto button = add<UIInteractiveButton>(name, "ButtonUI", label, options);
    button->setSize(place.width(), place.height());
    button->setPosition(place.x(), place.y());
    button->on(PointerEvent::CLICK, this, clicked);
    return button;
}

/// Either the camera's picture with the take button, or the snapshot with retake and save.
void AvatarCameraState::showLive(bool live) {
    camera_->setVisible(live);
    snapshot_->setVisible(!live);
    if (live)
        snapshot_->setImage({});
    take_btn->setVisible(live);
    retake_btn->setVisible(!live);
    save_btn->setVisible(!live);
}

void AvatarCameraState::take() {
    snapshot_->setImage(camera_->snapshot());
    showLive(false);
}

void AvatarCameraState::retake() {
    showLive(true);
}

void AvatarCameraState::save() {
    form_.lock()->uploadImage(snapshot_->image().copy());
}

}  // namespace photo
