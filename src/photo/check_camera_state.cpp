#include "photo/check_camera_state.h"

#include "core/config/app_config.h"
#include "i18n/lang_obj_new.h"
#include "photo/camera_alert.h"
#include "photo/live_camera_view.h"
#include "photo/photo_maker_form.h"
#include "platform/display/stage.h"
#include "platform/symbols/symbol.h"
#include "platform/text/text_field.h"
#include "ui/buttons/ui_interactive_button.h"

namespace photo {
namespace {

constexpr int WIDTH = PhotoMakerForm::BASE_WIDTH, HEIGHT = PhotoMakerForm::BASE_HEIGHT;
constexpr int LEFT = PhotoMakerForm::CONTENT_LEFT, TOP = PhotoMakerForm::CONTENT_TOP;
constexpr int RIGHT = WIDTH - 16;
constexpr QRectF OK_BUTTON(RIGHT - 162, 226 - 38, 162, 38);
constexpr int WARNING_WIDTH = WIDTH - 34, WARNING_GAP = 10;
constexpr int RULES_GAP = 40, NOTICE_GAP = 20, RULES_HEIGHT = 200;

/// A refusal may come while the dialog is still opening; the alert waits until it can replace the dialog.
constexpr Millis ALERT_DELAY = 10ms;

}  // namespace

void CheckCameraState::open() {
    const auto dialog = form_.lock()->displayObject();
    if (dialog->stage())
        askForCamera();
    else
        dialog->on(Event::ADDED_TO_STAGE, this, &CheckCameraState::askForCamera, {.once = true});
}

void CheckCameraState::close() {
    form_.lock()->displayObject()->off(this);
    awaitsCamera_ = false;
    alertDelay_.stop();
    if (camera_)
        camera_->release();
    removeFromParent();
}

void CheckCameraState::askForCamera() {
    form_.lock()->photoMaker()->setSize(WIDTH, HEIGHT);
    awaitsCamera_ = true;
    CameraAdapter::requestCamera({this, &CheckCameraState::onCameraAnswer});
}

void CheckCameraState::onCameraAnswer(const CameraAnswer& answer) {
    if (!std::exchange(awaitsCamera_, false) || form_.expired())
        return;
    // A dialog that has left the stage hears no more of the camera.
    Stage* const stage = form_.lock()->displayObject()->stage();
    if (!stage)
        return;
    if (answer.error)
        alertDelay_.once(ALERT_DELAY, {this, [answer] { showCameraAlert(answer); }});
    else if (!answer.camera)
        // It comes at once, within the dialog's showing; the dialog stays behind it, with no way on.
        showCameraAlertAbove(answer, share(stage));
    else if (answer.camera)
        showView(answer.camera);
}

void CheckCameraState::showView(const Ptr<Camera>& camera) {
    if (!camera_)
        buildView();
    const auto form = form_.lock();
    form->photoMaker()->addChild(share(this));
    form->photoMaker()->setHeight(HEIGHT + warning_->textHeight() + WARNING_GAP);
    form->resizeContent();
    camera_->start(camera);
}

void CheckCameraState::buildView() {
    placeholder_ = add<Symbol>("placeholder", "GetFoto");
    placeholder_->setPosition(LEFT, TOP);
    camera_ = add<LiveCameraView>("camera");
    camera_->setPosition(LEFT, TOP);

    rules_ = addText("rules", trans(LangObjNew::kissroom_notice), "left");
    placeRules(RULES_GAP);

    warning_ = addText("warning", trans(LangObjNew::rule_notice), "justify");
    warning_->setPosition(LEFT, TOP + placeholder_->height() + WARNING_GAP);
    warning_->setWidth(WARNING_WIDTH);
    warning_->setHeight(warning_->textHeight() + 2 * TextField::GUTTER);

    addOkButton();
}

void CheckCameraState::addOkButton() {
    const auto options = shared(UIButtonOptions(AppConfig::currentFontName));
    const auto ok_btn = add<UIInteractiveButton>("ok_btn", "ButtonUI", "OK", options);
    ok_btn->setSize(OK_BUTTON.width(), OK_BUTTON.height());
    ok_btn->setPosition(OK_BUTTON.x(), OK_BUTTON.y());
    ok_btn->on(PointerEvent::CLICK, this, [this] {
        if (const auto form = form_.lock())
            form->resultOk();
    });
}

Ptr<TextField> CheckCameraState::addText(const QString& name, const QString& text, const QString& align) {
    const auto field = add<TextField>(name);
    field->setDefaultStyle({.family = "Verdana", .size = 14, .align = align});
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setText(text);
    return field;
}

/// The rules take the room beside the picture. They keep the OK button's margin on the right, since text
/// that runs up to the frame's edge lies on its border.
void CheckCameraState::placeRules(double gap) {
    const double x = LEFT + placeholder_->width() + gap;
    rules_->setPosition(x, TOP);
    rules_->setSize(RIGHT - x, RULES_HEIGHT);
}

void CheckCameraState::showNoCameraNotice() {
    if (!rules_)
        return;
    rules_->setHtmlText(trans(LangObjNew::and_device_no_cam));
    placeRules(NOTICE_GAP);
}

}  // namespace photo
