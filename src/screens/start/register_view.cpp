/*
 * Drives the registration form through a chain of callbacks, in which the handler of one answer
 * starts the next step. A click on register_btn runs the form's check and sends its account(); a
 * success is shown in an alert whose callback signs in with credentials(). The sign-in answer is
 * handed to SessionReply, and checkSession then sends the login and session id kept in AppConfig.
 * Texts for result codes come from AppConfig::REG_INFO and LOGIN_INFO, which populateApiError
 * fills.
 */
#include "screens/start/register_view.h"

#include "account/api/api_reply.h"
#include "core/main/tirrasol.h"
#include "core/session/session_reply.h"
#include "i18n/lang_obj_new.h"
#include "screens/base/panel_view.h"
#include "screens/base/shortcuts.h"

namespace screens {
namespace {

const bool registered = Navigation::add<RegisterView>();

/// The share of the panel's height by which the form moves down from the middle of the remaining room.
constexpr double PANEL_CLEARANCE = 0.88;

void alertServerError() {
    alert(trans(LangObjNew::and_regform_servererror));
}

bool hasCode(const ApiReply& reply) {
    return reply["error"]["code"].isPresent();
}

}  // namespace

void RegisterView::init() {
    BaseView::init();
    addPanelView(trans(LangObjNew::and_regform_registrationbtn), VIEW_NAME);
    addForm();
}

void RegisterView::destroy() {
    // The member is emptied before the loop starts, so a second call finds no client left to
    // destroy.
    for (const auto& client : std::exchange(clients_, {}))
        client->destroy();
    if (authManager_)
        authManager_->off(this);
    form_->part("register_btn")->off(this);
}

void RegisterView::addForm() {
    form_ = add<RegisterForm>("form", currentFont);
    form_->setScale(AppConfig::scaleFactor);
    const double panelHeight = panelView->height();
    const double spareHeight = AppConfig::appHeight - panelHeight - form_->height();
    // With appHeight 800, a panel of 100 and a form of 500, spareHeight is 200 and the form stands
    // at 100 + 88 = 188, a little above the exact middle of the room under the panel, which is
    // 200.
    form_->setPosition(std::round((AppConfig::appWidth - form_->width()) / 2),
                       std::round(spareHeight / 2 + PANEL_CLEARANCE * panelHeight));
    form_->part("cancel_btn")->on(PointerEvent::CLICK, this, &RegisterView::cancel);
    form_->part("register_btn")->on(PointerEvent::CLICK, this, &RegisterView::registerUser);
}

void RegisterView::cancel() {
    goTo(views::START, MOVE_R);
}

Ptr<AuthAPITirrasol> RegisterView::newClient(void (RegisterView::*onReply)(const QString&)) {
    using Report = AuthAPITirrasol::Report;
    // One client is added for each request and stays in the list until destroy. The second report
    // passes its text straight to an alert.
    return clients_.emplace_back(make<AuthAPITirrasol>(Report{this, onReply}, Report{this, alert}));
}

void RegisterView::registerUser() {
    if (form_->check())
        newClient(&RegisterView::onRegistered)->registerUser(form_->account());
}

void RegisterView::onRegistered(const QString& text) {
    const ApiReply reply(text);
    if (!hasCode(reply))
        return alertServerError();
    const QString result = textOfCode(AppConfig::REG_INFO, reply.code());
    if (reply.code() != ApiReply::SUCCESS)
        return alert(result);
    tirrasol::facade->showAlert(result, {this, &RegisterView::signIn});
}

void RegisterView::signIn() {
    newClient(&RegisterView::onSignedIn)->login(form_->credentials());
}

void RegisterView::onSignedIn(const QString& text) {
    const ApiReply reply(text);
    if (!hasCode(reply))
        return alertServerError();
    if (reply.code() != ApiReply::SUCCESS)
        return alert(textOfCode(AppConfig::LOGIN_INFO, reply.code()));
    const Value user = reply["user"];
    if (!user.isRecord())
        return alertServerError();

    // The login is stored first because checkSession sends it from AppConfig, not from the form.
    AppConfig::login = form_->credentials()["login"].toText();
    SessionReply::takeUser(user, form_->account()["email"].toText());
    SessionReply::takeAge(user["age"].toInt());
    checkSession();
}

void RegisterView::checkSession() {
    if (!authManager_) {
        authManager_ = make<AuthManager>();
        authManager_->on(AuthManager::SERVER_ERROR, this, [] { alertOffline(); });
    }
    // The manager is kept between calls while this handler is added on each, so it is taken off
    // once it has fired. The SERVER_ERROR handler is added only when the manager is made.
    authManager_->on(AuthManager::GET_AUTH, this, &RegisterView::onSessionChecked, {.once = true});
    authManager_->checkData(Value::record({{"login", AppConfig::login},
                                           {"site_session_id", AppConfig::site_session_id},
                                           {"affiliat", AppConfig::site_type}}));
}

void RegisterView::onSessionChecked(const CEvent& event) {
    if (!SessionReply::passed(event.message))
        return;
    SessionReply::takeAfterRegistration(event.message);
    goTo(views::ROOM_TYPE, MOVE_T);
}

}  // namespace screens
