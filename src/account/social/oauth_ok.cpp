#include "account/social/oauth_ok.h"

#include "account/social/social_config.h"
#include "platform/base/digest.h"
#include "platform/base/json.h"

namespace account {
namespace {

constexpr auto METHOD = "users.getCurrentUser";
constexpr auto FORMAT = "JSON";

}  // namespace

const OAuthProvider::Marker<OAuthOK> OAuthOK::MARKERS[] = {
    {"?code=", true, &OAuthOK::takeCode},
    {"?error=", true, &OAuthOK::takeError},
};

OAuthOK::OAuthOK(QString appID, QString clientSecret, QString appKey, QString redirect, QString authorization,
                 QString api)
    : OAuthProvider(PLATFORM, orDefault(redirect, SocialHosts::fromSettings().redirectPage())),
      appID_(std::move(appID)),
      secret_(std::move(clientSecret)),
      appKey_(std::move(appKey)),
      authorization_(
          orDefault(authorization, "https://" + SocialHosts::fromSettings().ok + "/oauth/authorize")),
      api_(orDefault(api, "https://" + SocialHosts::fromSettings().okApi)) {}

QString OAuthOK::authorizationAddress() const {
    return authorization_ + "?client_id=" + appID_ +
           "&scope=GET_EMAIL&response_type=code&redirect_uri=" + redirect_ + "&layout=m";
}

void OAuthOK::examine(const QString& location) {
    follow(this, MARKERS, location);
}

void OAuthOK::takeCode(const QString& location) {
    redirectData_ = decodeAfter(location, "?");
    // Its own record: the request's fields change later, and the redirect's must not.
    fields_ = decodeAfter(location, "?");
    fields_.set("redirect_uri", redirect_);
    fields_.set("grant_type", "authorization_code");
    fields_.set("client_id", appID_);
    fields_.set("client_secret", secret_);
    send(HttpRequest::post(api_ + "/oauth/token.do", fields_), {this, &OAuthOK::onToken});
    closeWeb();
}

void OAuthOK::takeError(const QString& location) {
    redirectData_ = decodeAfter(location, "?");
    closeWeb();
    fail(redirectData_["error"].toText(), redirectData_);
}

/// OK tells more of a token reply that it cannot read than the other networks do.
void OAuthOK::failUnreadableToken(const QString& error, const HttpResponse& response) {
    constexpr int SYNTAX_ERROR = 1132;
    fail(error, Value::record({{"errorID", SYNTAX_ERROR},
                               {"message", error},
                               {"name", "SyntaxError"},
                               {"stackTrace", QString()},
                               {"all", QString("[Event type=\"complete\" status=%1]").arg(response.status)},
                               {"data", response.text()}}));
}

void OAuthOK::onToken(const HttpResponse& response) {
    if (!response.ok())
        return failTransport(response);
    QString error;
    const std::optional<Value> reply = parseJson(response.body, &error);
    if (!reply)
        return failUnreadableToken(error, response);
    if (hasText(*reply, "access_token")) {
        const QString token = (*reply)["access_token"].toText();
        fields_ = Value::record({{"method", METHOD},
                                 {"access_token", token},
                                 {"format", FORMAT},
                                 {"application_key", appKey_},
                                 {"sig", signature(appKey_, token, secret_)}});
        return getUserInfo();
    }
    if ((*reply)["error"].isPresent())
        return fail((*reply)["error_description"].toText(), *reply);
    failMissing("access token");
}

QString OAuthOK::signature(const QString& appKey, const QString& accessToken, const QString& secret) {
    // The signed fields in the order of their names; the token itself only through its digest with the
    // secret.
    return md5Hex(QString("application_key=") + appKey + "format=" + FORMAT + "method=" + METHOD +
                  md5Hex(accessToken + secret));
}

void OAuthOK::getUserInfo() {
    send(HttpRequest::post(api_ + "/fb.do", fields_), {this, &OAuthOK::onUser});
}

void OAuthOK::onUser(const HttpResponse& response) {
    if (!response.ok())
        return failTransport(response);
    const std::optional<Value> reply = parseJson(response.body);
    if (!reply)
        return fail("XML code sended", fields_);
    if ((*reply)["uid"].isPresent())
        return succeed(*reply);
    if ((*reply)["error_code"].isPresent())
        return fail((*reply)["error_msg"].toText(), *reply);
    failMissing("user record");
}

}  // namespace account
