/*
 * Puts the user's avatar panel on the photo maker's frame and hands each choice on to the form. A
 * picked picture travels through the form to the treatment state, the camera button switches to
 * the camera state, and OK ends in the form's resultOk.
 */
#include "photo/avatar_preview_state.h"

#include "core/config/app_config.h"
#include "i18n/lang_obj_new.h"
#include "photo/upload_image_util.h"

namespace photo {

void AvatarPreviewState::open() {
    const auto form = form_.lock();
    form->setTitle(trans(LangObjNew::selvarin_title));
    if (!isBuilt()) {
        build({.picked = {this, &AvatarPreviewState::onPicked},
               .camera = {this, &AvatarPreviewState::openCamera},
               .ok = {this, &AvatarPreviewState::confirm}},
              trans(LangObjNew::and_photo_notice) + "\n\n" + trans(LangObjNew::rule_notice));
    }
    showOn(form->photoMaker(), AppConfig::selvarin_avatar);
    form->resizeContent();
}

void AvatarPreviewState::close() {
    stopLoading();
    takeDown();
}

void AvatarPreviewState::onPicked(const QImage& picture) {
    const auto form = form_.lock();
    // The picture must be stored first, because the treatment state reads it back from the form in
    // its open().
    form->setBitmapData(picture);
    form->setCurrentState(form->treatmentState());
}

void AvatarPreviewState::openCamera() {
    const auto form = form_.lock();
    form->setCurrentState(form->cameraState());
}

void AvatarPreviewState::upload(const QImage& picture) {
    const auto form = form_.lock();
    if (!form)
        return;
    // Listening starts before the send, so a completion cannot slip by, and ends after one event,
    // so repeated uploads do not stack up listeners.
    UploadImageUtil::dispatcher.on(Event::COMPLETE, this, &AvatarPreviewState::onUploaded, {.once = true});
    UploadImageUtil::sendImageWIthId(uint32_t(AppConfig::user_id), picture, form->sendAvatarsLoadUrl());
}

void AvatarPreviewState::onUploaded() {
    loadAvatar(AppConfig::selvarin_avatar);
}

void AvatarPreviewState::confirm() {
    form_.lock()->resultOk();
}

}  // namespace photo
