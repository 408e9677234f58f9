// The screen on which a new user creates an account and is signed in to it.
#pragma once

#include "account/api/auth_api_tirrasol.h"
#include "core/session/auth_manager.h"
#include "screens/base/base_view.h"
#include "screens/start/register_form.h"

namespace screens {

/// Three requests follow each other: the registration, the sign-in and the session check. Whichever fails,
/// the form stays filled.
class RegisterView : public BaseView {
public:
    static constexpr auto VIEW_NAME = views::REGISTER;

    using BaseView::BaseView;

    void destroy() override;

private:
    void init() override;
    void addForm();
    void cancel();

    void registerUser();
    void onRegistered(const QString& text);
    void signIn();
    void onSignedIn(const QString& text);
    void checkSession();
    void onSessionChecked(const CEvent& event);

    Ptr<AuthAPITirrasol> newClient(void (RegisterView::*onReply)(const QString&));

    Ptr<RegisterForm> form_;
    std::vector<Ptr<AuthAPITirrasol>> clients_;
    Ptr<AuthManager> authManager_;
};

}  // namespace screens
