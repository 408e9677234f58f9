#include "account/social/oauth_mailru.h"

#include "account/social/social_config.h"
#include "platform/base/digest.h"
#include "platform/base/json.h"
#include "platform/net/url.h"

namespace account {
namespace {

constexpr auto METHOD = "users.getInfo";
constexpr auto SECURE = "1";

}  // namespace

const OAuthProvider::Marker<OAuthMailRu> OAuthMailRu::MARKERS[] = {
    {"access_token", true, &OAuthMailRu::takeToken},
    {"?code", true, &OAuthMailRu::refuseCodeGrant},
};

OAuthMailRu::OAuthMailRu(QString appID, QString clientSecret, QString redirect, QString authorization,
                         QString api)
    : OAuthProvider(PLATFORM, orDefault(redirect, SocialHosts::fromSettings().redirectPage())),
      appID_(std::move(appID)),
      secret_(std::move(clientSecret)),
      authorization_(orDefault(authorization,
                               "https://" + SocialHosts::fromSettings().mailruOAuth + "/oauth/authorize")),
      api_(orDefault(api, "https://" + SocialHosts::fromSettings().mailruApi + "/platform/api")) {}

QString OAuthMailRu::authorizationAddress() const {
    return authorization_ + "?client_id=" + appID_ + "&response_type=token&redirect_uri=" + redirect_ +
           "&display=mobile";
}

void OAuthMailRu::examine(const QString& location) {
    follow(this, MARKERS, location);
}

void OAuthMailRu::takeToken(const QString& location) {
    redirectData_ = decodeAfter(location, "#");
    proceed(this, &OAuthMailRu::getUserInfo, {{"access_token", "access token"}});
}

void OAuthMailRu::refuseCodeGrant(const QString&) {
    closeWeb();
    fail("Use response_type=token instead response_type=code");
}

void OAuthMailRu::getUserInfo() {
    const QString token = redirectData_["access_token"].toText();
    // The signed fields in the order of their names, then the secret.
    const QString signatureText =
        "app_id=" + appID_ + "method=" + METHOD + "secure=" + SECURE + "session_key=" + token + secret_;
    const Value fields = Value::record({{"method", METHOD},
                                        {"secure", SECURE},
                                        {"app_id", appID_},
                                        {"session_key", token},
                                        {"sig", md5Hex(signatureText)}});
    send(HttpRequest::get(api_ + "?" + QString::fromLatin1(formEncode(fields))),
         {this, &OAuthMailRu::onUser});
}

void OAuthMailRu::onUser(const HttpResponse& response) {
    if (!response.ok())
        return onTransportError(response);
    const std::optional<Value> reply = readJson(response);
    if (!reply)
        return;
    if (const Value user = reply->at(0); user["uid"].isPresent())
        return succeed(user);
    if ((*reply)["error"].isPresent())
        return fail((*reply)["error"]["error_msg"].toText(), (*reply)["error"]);
    fail("Empty JSON", *reply);
}

void OAuthMailRu::onTransportError(const HttpResponse& response) {
    const std::optional<Value> body = parseJson(response.body);
    if (!body || !body->isRecord())
        return failTransport(response);
    if ((*body)["error"].isPresent())
        fail((*body)["error"]["error_msg"].toText(), *body);
}

}  // namespace account
