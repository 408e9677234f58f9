#include "screens/start/password_reminder.h"

#include "account/api/api_reply.h"
#include "account/api/auth_api_tirrasol.h"
#include "account/validator.h"
#include "core/fonts/font_decorator.h"
#include "core/main/tirrasol.h"
#include "i18n/lang_obj_new.h"
#include "platform/display/stage.h"

namespace screens {
namespace {

void showText(const Ptr<TextField>& field, const QString& text) {
    FontDecorator::getInstance()->decorateField(field, AppConfig::currentFontIndex, 0, 0,
                                                field->defaultStyle().bold);
    field->setText(text);
}

}  // namespace

void PasswordReminder::openWith(const QString& address) {
    const auto form = make<ForgotForm>("forgotform_mc", AppConfig::scaleFactor);
    form->setName("forgotForm");
    form->email_inp->on(KeyEvent::DOWN, this, &PasswordReminder::onKey);
    form->ok_btn->on(PointerEvent::CLICK, this, &PasswordReminder::sendReminderHandler);
    form->cancel_btn->on(PointerEvent::CLICK, this, &PasswordReminder::closePopUpWinHandler);
    showText(form->message_lbl, trans(LangObjNew::and_forgotform_title));
    showText(form->email_inp, address);
    showText(form->ok_btn_lbl, trans(LangObjNew::and_forgotform_ok));
    showText(form->cancel_btn_lbl, trans(LangObjNew::and_forgotform_cancel));

    forgotForm = form;
    tirrasol::facade->showPopup(form, {}, /*center=*/true, /*modal=*/true);
    if (Stage* stage = form->stage()) {
        stage->setFocus(form->email_inp);
        form->email_inp->selectAll();
        stage->requestKeyboard();
    }
}

void PasswordReminder::onKey(KeyEvent& event) {
    if (event.isEnter())
        sendReminderHandler();
}

void PasswordReminder::sendReminderHandler() {
    const auto form = forgotForm.lock();
    if (!form)
        return;
    if (!Validator::isNotEmpty(*form->email_inp))
        return refuse(trans(LangObjNew::and_regform_emptyefield));
    if (!Validator::isValidEmail(*form->email_inp))
        return refuse(trans(LangObjNew::and_regform_invalidemail));

    using Report = AuthAPITirrasol::Report;
    make<AuthAPITirrasol>(Report{this, &PasswordReminder::onSendRemindHandler},
                          Report{this, &PasswordReminder::onSendRemindFail})
        ->remind(Value::record({{"email", form->email_inp->text()}}));
}

void PasswordReminder::refuse(const QString& reason) {
    closePopUpWinHandler();
    tirrasol::facade->showAlert(reason, {this, &PasswordReminder::open});
}

void PasswordReminder::onSendRemindHandler(const QString& replyText) {
    const ApiReply reply(replyText);
    const bool understood = reply.hasCode() && AppConfig::REMIND_INFO.contains(reply.code());
    // After a reply that says nothing, the user gets the form back to try again.
    Callback<> onOk;
    if (const auto form = forgotForm.lock(); form && !understood)
        onOk = {this, [this, typed = form->email_inp->text()] { openWith(typed); }};
    closePopUpWinHandler();
    tirrasol::facade->showAlert(textOfCode(AppConfig::REMIND_INFO, reply.code()), onOk);
}

void PasswordReminder::onSendRemindFail() {
    closePopUpWinHandler();
    onTransportFailure_();
}

void PasswordReminder::closePopUpWinHandler() {
    if (std::exchange(forgotForm, {}).lock())
        tirrasol::facade->closeDialog();
}

}  // namespace screens
