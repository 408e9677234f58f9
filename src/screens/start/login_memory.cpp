#include "screens/start/login_memory.h"

#include "core/storage/security_storage.h"
#include "i18n/lang_obj_new.h"
#include "platform/display/input_events.h"
#include "platform/storage/keyring.h"

namespace screens {
namespace {

constexpr auto STORE = "ru.tirrasol.Ondrava_auth";
constexpr auto LOGIN_KEY = "login";

}  // namespace

void LoginMemory::init() {
    so = MSharedObject::getLocal(STORE);
    prefill();
    form_->login_field->on(KeyEvent::DOWN, this, &LoginMemory::onLoginKey);
    // An input method changes the text without a key.
    form_->login_field->on(Event::CHANGE, this, &LoginMemory::forgetPasswords);
    form_->password_field->on(Event::CHANGE, this, [this] { touched_ = true; });
    form_->auth_btn->on(PointerEvent::CLICK, this, &LoginMemory::onBoxTap);
}

void LoginMemory::saveLogin() {
    so->data.set(LOGIN_KEY, form_->login_field->label());
    so->flush();
}

void LoginMemory::savePassword() {
    const QString login = form_->login_field->label();
    const QString password = form_->password_field->label();
    // The end of a ban finishes a sign-in whatever the fields hold.
    if (form_->auth_btn->checked() && !password.isEmpty())
        Keyring::whenOpen({Owner::process(), [login, password] { SecurityStorage::save(login, password); }});
}

void LoginMemory::prefill() {
    const QString login = so->data[LOGIN_KEY].toText();
    if (login.isEmpty() || login == trans(LangObjNew::and_logform_loginfield))
        return;
    form_->login_field->setLabel(login);
    Keyring::whenOpen({this, &LoginMemory::prefillPassword});
}

void LoginMemory::prefillPassword() {
    const QString password = SecurityStorage::load(form_->login_field->label()).value;
    if (touched_ || password.isEmpty())
        return;
    form_->password_field->setLabel(password);
    form_->auth_btn->setChecked(true);
}

void LoginMemory::onLoginKey(const KeyEvent& event) {
    if (!event.isEnter())
        forgetPasswords();
}

void LoginMemory::onBoxTap() {
    if (!form_->auth_btn->checked())
        forgetPasswords();
}

void LoginMemory::forgetPasswords() {
    touched_ = true;
    form_->auth_btn->setChecked(false);
    form_->password_field->setLabel("");
    Keyring::whenOpen({Owner::process(), [] { SecurityStorage::destroy(); }});
}

}  // namespace screens
