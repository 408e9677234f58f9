// The start screen: signs the user in, and offers registration, a password reminder and five languages.
#pragma once

#include "account/api/auth_api_tirrasol.h"
#include "account/social/html_wrapper.h"
#include "core/session/auth_manager.h"
#include "core/utils/virtual_device.h"
#include "screens/base/base_view.h"

namespace screens {

class BanCountdown;
class LanguageSwitch;
class LoginForm;
class LoginMemory;
class PasswordReminder;

/// A sign-in is the account API's login, then the session check, then the age question where it is needed.
/// A language switch and the end of a ban go through the same session check.
class StartView : public BaseView {
public:
    static constexpr auto VIEW_NAME = views::START;
    using virtualDeviceClass = VirtualDevice;

    explicit StartView(const Ptr<Container>& stageRef = {}, const QString& direction = MOVE_D)
        : BaseView(stageRef, direction) {}

    void showPreloader();
    void hidePreloader();
    /// Loads the current language's file, and then renews the result tables and the form's texts.
    void initLang();
    void setLangTexts();
    void destroy() override;

    void confirmResult(bool) { checkAgeCategory(); }
    /// The older photo dialog over this screen; no control calls it.
    void addPhotoMake();
    void cacheServerAssets() {}

protected:
    void init() override;
    void reload() override;

private:
    void addLoginForm();
    void onLoginKey(const KeyEvent& event);
    void onPasswordKey(const KeyEvent& event);
    HTMLWrapper::BusyIndicator busyIndicator();
    void showBusy();
    void closeWindow();

    void signInWith(const QString& network);
    void useSocialWindow();
    /// No control leads to these two: the start screen shows no Facebook button, and no device here has
    /// VK's own sign-in.
    void onFacebookButton();
    void onVkExtension();

    void tryLogin();
    void onLoginSuccess(const QString& text);
    void onLoginRefused(int code);
    void onLoginFail();

    void doAuth();
    void checkAuth(const CEvent& event);
    void onSessionRefused(const Value& reply);
    void askAgeGroup();
    void onAgeChosen(int age);
    void checkIsFontLoading();
    void checkAgeCategory();

    void onLangSwitchHandler();
    void onLoadLangComplete();
    void chooseFont();

    void onGameInfo();
    void onGameInfoError();

    Ptr<LoginForm> form_;
    Ptr<LoginMemory> memory_;
    Ptr<PasswordReminder> reminder_;
    Ptr<BanCountdown> ban_;
    Ptr<LanguageSwitch> languageSwitch_;
    Ptr<AuthAPITirrasol> authApi;
    Ptr<AuthManager> authManager;
    /// Held from the moment the busy indicator is shown until the work behind it has ended.
    Ptr<HTMLWrapper> htmlWrapper;
};

}  // namespace screens
