/*
 * Runs the start screen, where the sign-in paths, the language switch and the end of a ban meet in
 * doAuth. A login answer goes through onLoginSuccess to doAuth, and checkAuth then sorts the
 * session reply: a refusal may start the ban countdown, a pass leads through the age question, if
 * needed, to checkIsFontLoading. That method either fetches the new language's file or lets
 * checkAgeCategory open the room types. The busy indicator belongs to htmlWrapper, which showBusy
 * makes and closeWindow releases. Separately, reload asks for the game info, which brings the
 * online counts and the update check.
 */
#include "screens/start/start_view.h"

#include "account/api/api_reply.h"
#include "account/social/social_auth.h"
#include "account/validator.h"
#include "core/config/config_loader.h"
#include "core/log/mlogger.h"
#include "core/main/tirrasol.h"
#include "core/session/session_reply.h"
#include "core/utils/json_utils.h"
#include "i18n/lang_obj_new.h"
#include "photo/make_photo.h"
#include "platform/base/digest.h"
#include "platform/device/vk_extension.h"
#include "screens/base/shortcuts.h"
#include "screens/start/ban_countdown.h"
#include "screens/start/language_switch.h"
#include "screens/start/login_form.h"
#include "screens/start/login_memory.h"
#include "screens/start/password_reminder.h"
#include "screens/start/result_tables.h"
#include "screens/start/update_check.h"
#include "ui/dialog/alert.h"

namespace screens {
namespace {

const bool registered = Navigation::add<StartView>();

/// A session reply that tells no age counts as a minor's.
constexpr int ASSUMED_AGE = 14;
/// The ages that stand for the two answers to the age question.
constexpr int MINOR_AGE = 5, ADULT_AGE = 18;

/// How far the social sign-in's window stands inside every edge of the stage, in design pixels.
constexpr int WEB_POS = 80;

// Holds a pointer to a member of LoginForm rather than a button, so the table can be constant and
// exist before any form does.
struct SocialButton {
    Ptr<UIButton> LoginForm::*button;
    const char* network;
};

constexpr SocialButton SOCIAL_BUTTONS[] = {
    {&LoginForm::vk_btn, SocialAuth::VK},
    {&LoginForm::odnoklassniki_btn, SocialAuth::OK},
    {&LoginForm::mailru_btn, SocialAuth::MAILRU},
    {&LoginForm::twitter_btn, SocialAuth::TWITTER},
};

/// Only what the user can do something about has a text of its own.
void alertLoginError(int code) {
    // Other codes are folded into the server error text: PARAMETER_ERROR, for example, is shown as
    // SERVER_ERROR, although LOGIN_INFO has an entry for it.
    const bool explained = code == ApiReply::USER_NOT_FOUND || code == ApiReply::WRONG_PASSWORD ||
                           code == ApiReply::USER_BLOCKED;
    alert(textOfCode(AppConfig::LOGIN_INFO, explained ? code : ApiReply::SERVER_ERROR));
}

}  // namespace

// The helpers are made before the form because its handlers use them. The language table reports
// through COMPLETE, and setLangTexts then uses form_, so the form must exist by the time that
// event comes.
void StartView::init() {
    using Report = AuthAPITirrasol::Report;
    authApi = make<AuthAPITirrasol>(Report{this, &StartView::onLoginSuccess},
                                    Report{this, &StartView::onLoginFail});
    reminder_ = make<PasswordReminder>(Callback<>{this, &StartView::onLoginFail});
    ban_ = make<BanCountdown>(Callback<>{this, &StartView::doAuth});
    languageSwitch_ = make<LanguageSwitch>(Callback<>{this, &StartView::onLoadLangComplete});

    setY(0);
    chooseFont();
    BaseView::init();
    initLang();
    addLoginForm();
}

void StartView::addLoginForm() {
    form_ = add<LoginForm>("form", Callback<>{this, &StartView::onLangSwitchHandler});
    memory_ = make<LoginMemory>(form_);
    form_->login_field->on(KeyEvent::DOWN, this, &StartView::onLoginKey);
    form_->password_field->on(KeyEvent::DOWN, this, &StartView::onPasswordKey);
    form_->login_btn->on(PointerEvent::CLICK, this, &StartView::tryLogin);
    form_->forgot_btn->on(PointerEvent::CLICK, this, [this] { reminder_->open(); });
    form_->register_btn->on(PointerEvent::CLICK, this, [this] { goTo(views::REGISTER, MOVE_L); });
    // The network pointer is copied into the handler, which outlives the loop.
    for (const auto& [button, network] : SOCIAL_BUTTONS)
        ((*form_).*button)->on(PointerEvent::CLICK, this, [this, network = network] { signInWith(network); });
}

void StartView::reload() {
    if (hasLeft())
        return;
    // A room that bans the user leaves a record here.
    if (AppConfig::ban_time.size() > 0)
        doAuth();
    // The handlers are added before init starts the load, so that its result cannot be missed. The
    // dispatcher is shared and outlives this screen, which is why both handlers and destroy take
    // the screen off it.
    ConfigLoader::dispatcher.on(Event::COMPLETE, this, &StartView::onGameInfo);
    ConfigLoader::dispatcher.on(Event::IO_ERROR, this, &StartView::onGameInfoError);
    ConfigLoader::init(AppConfig::gifts_link);
}

void StartView::destroy() {
    for (const auto& control :
         std::initializer_list<Ptr<Node>>{form_->login_field, form_->password_field, form_->login_btn,
                                          form_->forgot_btn, form_->register_btn})
        control->off(this);
    for (const auto& [button, network] : SOCIAL_BUTTONS)
        ((*form_).*button)->off(this);
    memory_ = nullptr;
    reminder_ = nullptr;
    // The countdown ends in doAuth and the language switch in onLoadLangComplete, so both are
    // stopped here; otherwise they could call into a screen that has been left.
    ban_->stop();
    languageSwitch_->cancel();
    authApi->destroy();
    if (authManager)
        authManager->off(this);
    ConfigLoader::dispatcher.off(this);
}

void StartView::onLoginKey(const KeyEvent& event) {
    if (event.isEnter())
        form_->password_field->setFocus(stage());
}

void StartView::onPasswordKey(const KeyEvent& event) {
    if (!event.isEnter())
        return;
    stage()->setFocus(nullptr);
    tryLogin();
}

// The busy indicator.

void StartView::showPreloader() {
    tirrasol::facade->showPreloader();
}

// closeDialog is not told which dialog to close, so call this before showing an alert, not after.
void StartView::hidePreloader() {
    tirrasol::facade->closeDialog();
}

HTMLWrapper::BusyIndicator StartView::busyIndicator() {
    return {.show = {this, &StartView::showPreloader}, .hide = {this, &StartView::hidePreloader}};
}

// An existing window is reused, whatever its viewport; a new one gets no viewport and covers the
// whole stage.
void StartView::showBusy() {
    if (!htmlWrapper)
        htmlWrapper =
            make<HTMLWrapper>(share(stage()), std::nullopt, AppConfig::scaleFactor, busyIndicator());
    htmlWrapper->showPreloader();
}

void StartView::closeWindow() {
    // The member is cleared before the window is told to hide, so a nested call finds nothing to
    // close. Without a window this does nothing.
    if (const auto window = std::exchange(htmlWrapper, nullptr))
        window->hidePreloader();
}

// The social sign-in.

void StartView::signInWith(const QString& network) {
    // The window has to be settled first, because initSocial receives it and loginSocialButton
    // follows on the same client.
    useSocialWindow();
    authApi->initSocial(htmlWrapper);
    authApi->loginSocialButton(network);
}

void StartView::useSocialWindow() {
    // At a scale factor of 1.5 the inset is 120 pixels, so a stage of 1280 by 720 leaves a window
    // of 1040 by 480. A stage that has changed size gives another rectangle, and so a new window.
    const int inset = static_cast<int>(WEB_POS * AppConfig::scaleFactor);
    const QRect viewport = QRect({}, stage()->size()).adjusted(inset, inset, -inset, -inset);
    // The whole-stage window of a password attempt would put the close button off the screen, and leave
    // the user no way out of the page.
    if (!htmlWrapper || htmlWrapper->viewport() != viewport)
        htmlWrapper = make<HTMLWrapper>(share(stage()), viewport, AppConfig::scaleFactor, busyIndicator());
}

void StartView::onFacebookButton() {
    authApi->initFB();
    authApi->loginFB();
}

void StartView::onVkExtension() {
    // The answer may hold a token, so only its coming is written down.
    VkExtension::current().authorize({}, {this, [] { MLogger::log(nullptr, "VK's sign-in answered"); }});
}

void StartView::addPhotoMake() {
    MakePhoto::cameraWidth = 480;
    MakePhoto::cameraHeigh = 360;
    MakePhoto::show("Selvarin", share(this), {}, AppConfig::scaleFactor, AppConfig::currentFontName);
}

// The login.

void StartView::tryLogin() {
    memory_->saveLogin();
    showBusy();
    const QString login = form_->login_field->label();
    // Both requests carry the MD5 digest in place of the typed password. They differ in the call
    // and in the key that names the user, email or login.
    const QString digest = md5Hex(form_->password_field->label());
    if (Validator::looksLikeEmail(login))
        authApi->loginEmail(Value::record({{"password", digest}, {"email", login}}));
    else
        authApi->login(Value::record({{"password", digest}, {"login", login}}));
}

// Receives any reply that arrived, including refusals. The tests run from the outside in: JSON at
// all, an error record, its code, and last the user record, so each step can rely on the one
// before.
void StartView::onLoginSuccess(const QString& text) {
    const ApiReply reply(text);
    if (!reply.isJson())
        return alertLoginError(ApiReply::SERVER_ERROR);
    if (!reply.hasError())
        return alert("Wrong JSON structure from server");
    if (reply.code() != ApiReply::SUCCESS)
        return onLoginRefused(reply.code());
    if (!reply["user"].isRecord())
        return alertLoginError(ApiReply::SERVER_ERROR);

    // The field may be empty when a social network's button started the sign-in, and an empty text
    // must not replace the stored login.
    if (const QString login = form_->login_field->label(); !login.isEmpty())
        AppConfig::login = login;
    SessionReply::takeUser(reply["user"], trans(LangObjNew::email_not_setup));
    doAuth();
}

void StartView::onLoginRefused(int code) {
    alertLoginError(code);
    // The cookies of a refused sign-in are dropped so that the next attempt does not carry them.
    AuthAPITirrasol::clearCookies();
}

void StartView::onLoginFail() {
    // The indicator goes first, since closing it afterwards could close the alert instead.
    closeWindow();
    alert("Login Failed");
}

// The session check.

void StartView::doAuth() {
    // Each check has its own sender, so that a late reply to an earlier one cannot pass for this one's.
    if (authManager)
        authManager->off(this);
    // A login, a language switch, the end of a ban and a reload with a ban record all come through
    // here, and checkAuth tells them apart by the state of the helpers, not by the event.
    authManager = make<AuthManager>();
    authManager->on(AuthManager::GET_AUTH, this, &StartView::checkAuth);
    authManager->on(AuthManager::SERVER_ERROR, this, [] { alertOffline(); });
    authManager->checkData(Value::record({{"login", AppConfig::login},
                                          {"site_session_id", AppConfig::site_session_id},
                                          {"affiliat", AppConfig::site_type},
                                          {"lng", AppConfig::lang}}));
}

void StartView::checkAuth(const CEvent& event) {
    const Value& reply = event.message;
    const bool passed = SessionReply::passed(reply);
    // A switch that passes stays busy until its file has come.
    if (!passed || !languageSwitch_->isRunning())
        closeWindow();
    if (!passed)
        return onSessionRefused(reply);

    SessionReply::takeAfterSignIn(reply);
    // A reply without an age is taken as 14. When takeAge returns false, the flow pauses at the
    // question and goes on from onAgeChosen.
    if (SessionReply::takeAge(JSONUtils::returnValue(reply, "age", ASSUMED_AGE).toInt()))
        checkIsFontLoading();
    else
        askAgeGroup();
}

void StartView::onSessionRefused(const Value& reply) {
    const QString code = reply["error_code"].toText();
    if (code.isEmpty())
        return;
    // A reply without ban_time leaves the stored value as it was. If startFor finds no ban to
    // count down, the error code itself is shown.
    AppConfig::ban_time = JSONUtils::returnValue(reply, "ban_time", AppConfig::ban_time);
    if (!ban_->startFor(reply))
        alert(code);
}

void StartView::askAgeGroup() {
    // A question that is merely pushed aside must not count as the adult answer.
    const auto onClose = [this](bool minor) {
        if (minor)
            onAgeChosen(MINOR_AGE);
    };
    // The adult answer has a callback of its own, so onClose can ignore false, which does not tell
    // an answer from a dismissal.
    tirrasol::facade->showConfirm(trans(LangObjNew::choose_age_group), {this, onClose}, "1-17", "18-99",
                                  {this, [this] { onAgeChosen(ADULT_AGE); }});
}

void StartView::onAgeChosen(int age) {
    AppConfig::setAge(age);
    checkIsFontLoading();
}

// Decides what follows an accepted session. A running language switch fetches its file and stays
// on this screen; otherwise a ban countdown or an open alert holds the user here.
void StartView::checkIsFontLoading() {
    if (languageSwitch_->isRunning())
        languageSwitch_->fetchFile();
    else if (!ban_->isRunning() && !Alert::isActive())
        checkAgeCategory();
}

void StartView::checkAgeCategory() {
    if (hasLeft())
        return;
    // The login is saved at the attempt, but the password only at this later point, which a
    // refused sign-in does not reach.
    memory_->savePassword();
    if (AppConfig::selectedAgeGroup > 0)
        goTo(views::ROOM_TYPE, MOVE_T);
}

// The language.

void StartView::onLangSwitchHandler() {
    // The switch must be running before doAuth is called, because checkAuth asks isRunning to
    // choose between fetching a file and leaving the screen.
    languageSwitch_->begin(form_->chooselang_switch->result());
    form_->placeSocialButtons();
    showBusy();
    doAuth();
}

void StartView::onLoadLangComplete() {
    // Closes the window that checkAuth left open for the switch. The font is chosen before
    // initFonts uses it, and initLang then brings the texts.
    closeWindow();
    chooseFont();
    form_->initFonts(currentFont);
    initLang();
}

void StartView::chooseFont() {
    // The language cn takes font 1 and any other value font 0, so AppConfig::lang must be current
    // before this runs.
    AppConfig::currentFontIndex = AppConfig::lang == "cn" ? 1 : 0;
    initFontDecorator();
}

void StartView::initLang() {
    const auto table = make<LangObjNew>();
    table->on(Event::COMPLETE, this, [this] {
        populateApiError();
        setLangTexts();
    });
    table->loadConfig(ListFileCache::cachedURL.value(AppConfig::lang));
}

void StartView::setLangTexts() {
    form_->setLangTexts();
}

// The game info.

void StartView::onGameInfo() {
    ConfigLoader::dispatcher.off(this);
    // The server's version is known only once the game info has loaded, so the check waits for
    // this event.
    checkForUpdates();
    form_->setOnlineCounts(QString::number(ConfigLoader::gamem), QString::number(ConfigLoader::gamew));
}

void StartView::onGameInfoError() {
    ConfigLoader::dispatcher.off(this);
    alertOffline();
}

}  // namespace screens
