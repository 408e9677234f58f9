#include "photo/avatar_camera_state.h"

#include "i18n/lang_obj_new.h"
#include "photo/camera_alert.h"
#include "photo/photo_maker_form.h"

namespace photo {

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
    takeDown();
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
    const auto form = form_.lock();
    if (!isBuilt())
        build(form->fontFamily(), {this, &AvatarCameraState::upload});
    showOn(form->photoMaker(), camera);
}

void AvatarCameraState::upload(const QImage& snapshot) {
    form_.lock()->uploadImage(snapshot);
}

}  // namespace photo
