/*
 * Builds the photo dialog and switches it between its states, of which one at a time is current
 * and fills the frame. setCurrentState closes the old state before it opens the next. An uploaded
 * picture goes out through the shared UploadImageUtil, and its reply comes back by way of
 * awaitUploadReply: success leads to the preview, failure leaves the state as it is and may show
 * an alert.
 */
#include "photo/avatar_form.h"

#include "core/config/app_config.h"
#include "core/config/config_loader.h"
#include "core/log/mlogger.h"
#include "i18n/lang_obj_new.h"
#include "photo/avatar_camera_state.h"
#include "photo/avatar_preview_state.h"
#include "photo/avatar_treatment_state.h"
#include "photo/check_camera_state.h"
#include "photo/photo_maker_form.h"
#include "photo/upload_image_util.h"
#include "platform/base/json.h"
#include "platform/display/stage.h"
#include "ui/dialog/alert.h"
#include "ui/dialog/popup_view.h"
#include "ui/text/ui_label.h"

namespace photo {
namespace {

/// Takes the new photo's address from the service's reply; false when the service did not store it.
bool recordAvatar(const QString& replyText) {
    const std::optional<Value> reply = parseJson(replyText.toUtf8());
    if (!reply)
        MLogger::log("AvatarForm", "Exception when parsing JSON");
    // A reply without an error code fails as well, because only the text "0" means success.
    if (!reply || (*reply)["error"]["code"].toText() != "0")
        return false;
    const Value address = (*reply)["selvarin_avatar"];
    // A stored photo whose reply has no text address clears the old address and still counts as
    // success.
    AppConfig::selvarin_avatar = address.isText() ? address.toText() : QString();
    return true;
}

/// Hears the next reply only, however many uploads are under way. The listener outlives the dialog, because
/// the photo changes on the server whether or not anybody still waits for it.
void awaitUploadReply(const Callback<bool>& answered) {
    EventDispatcher& replies = UploadImageUtil::dispatcher;
    // All uploads listen under the same owner, so this drops the listener of an earlier one, even
    // from another dialog. Otherwise one reply would be answered twice.
    replies.off(Event::COMPLETE, Owner::process());
    replies.on(Event::COMPLETE, Owner::process(),
               [answered] { answered(recordAvatar(UploadImageUtil::data)); }, {.once = true});
}

}  // namespace

AvatarForm::AvatarForm(QString title, QString mode, QString fontFamily, Callback<> callback)
    : title_(std::move(title)),
      mode_(std::move(mode)),
      fontFamily_(std::move(fontFamily)),
      callback_(std::move(callback)) {}

void AvatarForm::init() {
    photoMaker_ = add<PhotoMakerForm>("photoMaker");
    photoMaker_->on(PhotoMakerForm::CLOSE, this, &AvatarForm::closeForm);
    photoMaker_->setSize(PhotoMakerForm::BASE_WIDTH, PhotoMakerForm::BASE_HEIGHT);
    titleLabel_ = photoMaker_->add<UILabel>("titleLabel", title_, 0x000000, 18, fontFamily_);
    titleLabel_->setPosition(PhotoMakerForm::CONTENT_LEFT, 10);

    previewState_ = make<AvatarPreviewState>(share(this));
    cameraState_ = make<AvatarCameraState>(share(this));
    checkCameraState_ = make<CheckCameraState>(share(this));
    treatmentState_ = make<AvatarTreatmentState>(share(this));
    // This opens a state at once, so it comes after the frame, the label and the states are made:
    // the camera state, for one, sets the title as it opens. Any mode but VIDEO starts with the
    // preview.
    setCurrentState(mode_ == VIDEO ? checkCameraState_ : previewState_);
}

double AvatarForm::width() const {
    return Container::width() - 8;
}

double AvatarForm::height() const {
    return Container::height() - 20;
}

void AvatarForm::setTitle(const QString& title) {
    titleLabel_->setText(title);
}

void AvatarForm::setCurrentState(Ptr<IAvatarFormState> state) {
    // An upload can be answered after the dialog is disposed of; the flag keeps that answer from
    // opening a state again.
    if (!state || disposed_)
        return;
    if (currentState_)
        currentState_->close();
    // The new state is made current before it opens, so if open() itself switches on, the nested
    // call closes the right one.
    currentState_ = state;
    state->open();
}

void AvatarForm::resizeContent() {
    dispatch(PopUpView::CONTENT_RESIZED);
}

void AvatarForm::resultOk() {
    if (callback_)
        callback_();
    else
        closeForm();
}

void AvatarForm::closeForm() {
    photoMaker_->off(this);
    dispatch(PopUpView::CONTENT_CLOSED);
}

void AvatarForm::dispose() {
    // Set before the close, so that nothing called from there can open another state.
    disposed_ = true;
    if (currentState_)
        currentState_->close();
}

QString AvatarForm::sendAvatarsLoadUrl() const {
    return AppConfig::selvarin_url;
}

void AvatarForm::uploadImage(const QImage& picture) {
    // The listener goes on before the picture is sent, so the reply cannot come too early for it.
    awaitUploadReply({this, &AvatarForm::onUploadAnswered});
    UploadImageUtil::sendImageWIthId(AppConfig::user_id, picture, sendAvatarsLoadUrl());
}

void AvatarForm::onUploadAnswered(bool stored) {
    if (stored)
        setCurrentState(previewState_);
    else if (stage())  // Not through the facade, whose alert would close this dialog.
        Alert::show(trans(LangObjNew::upload_error), share(stage()), ConfigLoader::getAlertOptions());
}

}  // namespace photo
