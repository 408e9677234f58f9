#include "account/api/auth_api_tirrasol.h"

#include "account/api/signature.h"
#include "account/social/oauth_events.h"
#include "account/social/social_auth.h"
#include "core/config/app_config.h"
#include "core/log/cut_for_log.h"
#include "core/log/logger.h"
#include "core/log/mlogger.h"
#include "core/log/without_secrets.h"
#include "core/settings.h"
#include "platform/base/json.h"
#include "platform/device/sharing.h"
#include "platform/net/url.h"

namespace account {
namespace {

Value::Field affiliate() {
    return {"aff", AppConfig::site_type};
}

Value::Field language() {
    return {"lang", AppConfig::lang};
}

Value::Field application() {
    return {"app", "tirrasol"};
}

Value with(Value fields, std::initializer_list<Value::Field> added) {
    for (const auto& [name, value] : added)
        fields.set(name, value);
    return fields;
}

constexpr auto PLATFORM_FB = "Facebook";
const QStringList FACEBOOK_PERMISSIONS = {"public_profile", "user_location", "email", "user_birthday"};
const QStringList FACEBOOK_PROFILE_FIELDS = {"id",        "locale",     "picture", "gender", "age_range",
                                             "last_name", "first_name", "name",    "email",  "birthday"};

/// Set once per run by `activateShareExtension`, where the device has the extension.
Ptr<Sharing> shareExtension;

/// The first of these fields that is a non-empty text, or nothing.
std::optional<QString> firstName(const Value& user, std::initializer_list<const char*> fields) {
    for (const char* field : fields) {
        if (const QString name = user[field].toText(); !name.isEmpty())
            return name;
    }
    return std::nullopt;
}

/// Attributes such as path and expiry are dropped: the cookies go to one host and last for one run.
void storeCookies(const HttpHeaders& headers) {
    for (const QString& line : headers.all("Set-Cookie")) {
        const QString cookie = line.section(';', 0, 0);
        AppConfig::cookies["values"].set(cookie.section('=', 0, 0), QString(cookie + ';'));
        AppConfig::cookies.set("empty", 0);
    }
}

}  // namespace

void AuthAPITirrasol::login(Value fields) {
    sendSigned(AppConfig::getLoginURL(), fields, {affiliate(), language()});
}

void AuthAPITirrasol::loginEmail(Value fields) {
    login(fields);
}

void AuthAPITirrasol::loginSocial(Value fields) {
    sendSigned(AppConfig::getAuthLoginUrl(), fields, {affiliate(), language()});
}

void AuthAPITirrasol::registerUser(Value fields) {
    sendSigned(AppConfig::getRegisterURL(), fields, {affiliate()});
}

void AuthAPITirrasol::remind(Value fields) {
    sendSigned(AppConfig::getRemindUrl(), fields, {affiliate()});
}

void AuthAPITirrasol::checkBalance(Value fields) {
    sendSigned(AppConfig::getBalanceUrl(), fields, {affiliate()});
}

void AuthAPITirrasol::updatePassword(Value fields) {
    sendSigned(AppConfig::getUpdatePasswordUrl(), fields);
}

void AuthAPITirrasol::updateUserProfile(Value fields) {
    sendSigned(AppConfig::getUpdProfileUrl(), fields);
}

void AuthAPITirrasol::requestIndex() {
    send(AppConfig::getIndexSiteUrl());
}

void AuthAPITirrasol::getHistoryPayment() {
    send(AppConfig::getPaymentHistoryUrl());
}

void AuthAPITirrasol::requestService(Value fields) {
    send(AppConfig::getServicesUrl(), with(fields, {{"platform", AppConfig::site_type}, application()}));
}

void AuthAPITirrasol::callBuyVip(const Value& order) {
    const QString data = QString::fromUtf8(toJson(order));
    send(AppConfig::getBuyVipSiteUrl(),
         Value::record({{"data", data}, {"platform", AppConfig::SITE_TYPE_SITE}, application()}));
}

void AuthAPITirrasol::initSocial(const Ptr<IHTMLWrapper>& window) {
    if (socialAuth_ && window == socialWindow_)
        return;
    releaseSocial();
    if (!socialConfig_)
        socialConfig_ = SocialConfig::fromSettings();
    socialWindow_ = window;
    socialAuth_ = make<SocialAuth>(window, *socialConfig_);
    socialAuth_->on(OAuthEvents::SUCCESS, this, &AuthAPITirrasol::onSocialSuccess);
    socialAuth_->on(OAuthEvents::FAIL, this, &AuthAPITirrasol::onSocialFail);
}

void AuthAPITirrasol::loginSocialButton(const QString& type) {
    if (socialAuth_)
        socialAuth_->authorize(type);
}

void AuthAPITirrasol::releaseSocial() {
    if (const auto switcher = std::exchange(socialAuth_, nullptr)) {
        switcher->off(this);
        switcher->destroy();
    }
    socialWindow_ = nullptr;
}

void AuthAPITirrasol::onSocialSuccess(const OAuthEvents& event) {
    if (const auto name = firstName(event.json, {"first_name", "screen_name", "given_name"}))
        AppConfig::login = *name;
    loginSocial(Value::record(
        {{"platform", event.description}, {"userdata", QString::fromUtf8(toJson(event.json))}}));
}

void AuthAPITirrasol::onSocialFail(const OAuthEvents& event) {
    // Only the description: the details may hold tokens and signatures.
    MLogger::log(this, "Social sign-in failed: " + cutForLog(event.description));
}

void AuthAPITirrasol::activateShareExtension() {
    Sharing& sharing = Sharing::current();
    if (shareExtension || !sharing.isSupported())
        return MLogger::log(nullptr, "This is not Android OS");
    shareExtension = share(&sharing);
}

void AuthAPITirrasol::initFB() {
    if (!shareExtension || !shareExtension->offersFacebook())
        return;
    shareExtension->initFacebook(settings().facebookAppId);
    for (const char* type :
         {SharingEvent::LOGGED_IN, SharingEvent::LOGGED_OUT, SharingEvent::DIALOG_FINISHED})
        shareExtension->on(type, this, &AuthAPITirrasol::onFacebookSignedIn);
    for (const char* type :
         {SharingEvent::LOGIN_CANCELLED, SharingEvent::LOGIN_FAILED, SharingEvent::DIALOG_CANCELLED,
          SharingEvent::DIALOG_FAILED, SharingEvent::REQUEST_FAILED})
        shareExtension->on(type, this, &AuthAPITirrasol::onFacebookTrouble);
    shareExtension->on(SharingEvent::GRAPH_RESPONSE, this, &AuthAPITirrasol::onFacebookProfile);
}

void AuthAPITirrasol::loginFB() {
    if (shareExtension && !shareExtension->isFacebookAuthenticated())
        shareExtension->logInToFacebook(FACEBOOK_PERMISSIONS);
}

void AuthAPITirrasol::onFacebookSignedIn(const SharingEvent& event) {
    MLogger::log(this, QString::fromStdString(event.type()));
    shareExtension->requestFacebookProfile("me", FACEBOOK_PROFILE_FIELDS);
}

void AuthAPITirrasol::onFacebookTrouble(const SharingEvent& event) {
    MLogger::log(this, QString::fromStdString(event.type()));
}

void AuthAPITirrasol::onFacebookProfile(const SharingEvent& event) {
    if (event.graphPath != "me")
        return;
    const Value person = event.people.at(0);
    if (!person.isRecord())
        return MLogger::log(this, "Facebook gave no profile");
    if (const auto name = firstName(person, {"username", "first_name"}))
        AppConfig::login = *name;
    loginSocial(Value::record({{"platform", PLATFORM_FB}, {"userdata", QString::fromUtf8(toJson(person))}}));
}

void AuthAPITirrasol::clearCookies() {
    AppConfig::cookies = Value::record({{"empty", 1}, {"values", Value::record()}});
}

QString AuthAPITirrasol::prepareCookiesHeader() {
    QString header;
    for (const auto& [name, cookie] : AppConfig::cookies["values"].fields())
        header += cookie.toText();
    return header;
}

void AuthAPITirrasol::destroy() {
    success_ = nullptr;
    fail_ = nullptr;
    if (shareExtension)
        shareExtension->off(this);
    // A sign-in whose outcome would reach nobody would only leave its window on the stage.
    releaseSocial();
}

void AuthAPITirrasol::sendSigned(const QString& url, Value fields,
                                 std::initializer_list<Value::Field> added) {
    send(url, withSignature(with(fields, added)));
}

void AuthAPITirrasol::send(const QString& url, const Value& fields) {
    HttpRequest request = HttpRequest::post(url, fields);
    if (AppConfig::cookies["empty"].toInt() != 1)
        request.headers.add("Cookie", prepareCookiesHeader());
    Logger::ttrace("Account API request: " + addressForLog(url));
    Http::fetch(request, {Owner::process(), std::bind_front(&AuthAPITirrasol::onReply, share(this))});
}

void AuthAPITirrasol::onReply(const HttpResponse& reply) {
    storeCookies(reply.headers);
    if (reply.ok()) {
        Logger::ttrace("Account API reply: " + withoutSecrets(reply.text()));
        success_(reply.text());
    } else {
        Logger::ttrace("Account API failure: " + reply.error);
        fail_(reply.error);
    }
}

}  // namespace account
