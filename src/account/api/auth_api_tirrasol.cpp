#include "account/api/auth_api_tirrasol.h"

#include "account/api/signature.h"
#include "core/config/app_config.h"
#include "core/log/logger.h"
#include "core/log/mlogger.h"
#include "core/log/without_secrets.h"
#include "platform/base/json.h"
#include "platform/device/device.h"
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

void AuthAPITirrasol::activateShareExtension() {
    static bool created = false;
    if (created || !platform::Sharing::isSupported())
        return MLogger::log(nullptr, "This is not Android OS");
    created = true;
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
