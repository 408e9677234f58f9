// What the sign-in form remembers: the last login in a file and, on request, its password in the keyring.
#pragma once

#include "core/storage/mshared_object.h"
#include "screens/start/login_form.h"

namespace screens {

/// It fills in the form when it is made, and forgets all passwords when the user changes the login or
/// unticks the box.
class LoginMemory : public Object {
public:
    explicit LoginMemory(Ptr<LoginForm> form) : form_(std::move(form)) {}

    void saveLogin();
    /// Only while the box is ticked.
    void savePassword();

protected:
    void init() override;

private:
    void prefill();
    void prefillPassword();
    void onLoginKey(const KeyEvent& event);
    void onBoxTap();
    void forgetPasswords();

    Ptr<LoginForm> form_;
    Ptr<MSharedObject> so;
    /// Once the user has had a hand in the form, a keyring that answers late must leave it alone.
    bool touched_ = false;
};

}  // namespace screens
