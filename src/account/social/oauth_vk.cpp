#include "account/social/oauth_vk.h"

#include "account/social/social_config.h"
#include "platform/base/json.h"
#include "platform/net/url.h"

namespace account {
namespace {

constexpr auto SCOPE = "4194316";
constexpr auto USER_FIELDS =
    "uid,first_name,last_name,nickname,screen_name,sex,bdate,timezone,photo_rec,city,email";

/// Whether the profile gives a city whose name is worth looking up.
bool namesCity(const Value& city) {
    return city.isPresent() && city.toText() != "" && city.toText() != "undefined";
}

}  // namespace

const OAuthProvider::Marker<OAuthVK> OAuthVK::MARKERS[] = {
    {"access_token", true, &OAuthVK::takeToken}, {"#code", true, &OAuthVK::refuseCodeGrant},
    {"?err=2", true, &OAuthVK::askToRelogin},    {"error_description", true, &OAuthVK::takeError},
    {"authorize?", false, &OAuthVK::fetchAgain},
};

OAuthVK::OAuthVK(QString appID, QString redirect, QString authorization, QString api)
    : OAuthProvider(PLATFORM, orDefault(redirect, SocialHosts::fromSettings().redirectPage())),
      appID_(std::move(appID)),
      authorization_(
          orDefault(authorization, "https://" + SocialHosts::fromSettings().vkOAuth + "/authorize")),
      api_(orDefault(api, "https://" + SocialHosts::fromSettings().vkApi)) {}

QString OAuthVK::authorizationAddress() const {
    return authorization_ + "?client_id=" + appID_ + "&redirect_uri=" + redirect_ + "&scope=" + SCOPE +
           "&display=mobile&response_type=token&v=" + VK_API_VERSION;
}

void OAuthVK::examine(const QString& location) {
    follow(this, MARKERS, location);
}

void OAuthVK::takeToken(const QString& location) {
    redirectData_ = decodeAfter(location, "#");
    proceed(this, &OAuthVK::getUserInfo, {{"access_token", "access token"}, {"user_id", "user id"}});
}

void OAuthVK::refuseCodeGrant(const QString&) {
    closeWeb();
    fail("Use response_type=token instead response_type=code");
}

void OAuthVK::askToRelogin(const QString&) {
    closeWeb();
    fail("Please clear all sessions and cookies and relogin");
}

void OAuthVK::takeError(const QString& location) {
    redirectData_ = decodeAfter(location, "#");
    closeWeb();
    fail(redirectData_["error_description"].toText(), redirectData_);
}

void OAuthVK::fetchAgain(const QString& location) {
    send(HttpRequest::get(location), {this, &OAuthVK::onPageFetched});
}

QString OAuthVK::methodAddress(const QString& method, const Value& fields) const {
    return api_ + "/method/" + method + "?" + QString::fromLatin1(formEncode(fields));
}

void OAuthVK::getUserInfo() {
    const Value fields = Value::record({{"uids", redirectData_["user_id"]},
                                        {"fields", USER_FIELDS},
                                        {"access_token", redirectData_["access_token"]},
                                        {"v", VK_API_VERSION}});
    send(HttpRequest::get(methodAddress("users.get", fields)), {this, &OAuthVK::onUsers});
}

void OAuthVK::onUsers(const HttpResponse& response) {
    if (!response.ok())
        return onTransportError(response);
    const std::optional<Value> reply = readJson(response);
    if (!reply)
        return;
    if (!(*reply)["response"].isPresent() && (*reply)["error"].isPresent())
        return fail((*reply)["error"]["error_msg"].toText(), (*reply)["error"]);
    user_ = (*reply)["response"].at(0);
    if (!user_.isRecord())
        return failMissing("user record");
    if (namesCity(user_["city"]))
        return getCity();
    succeed(user_);
}

void OAuthVK::getCity() {
    const Value fields = Value::record({{"cids", user_["city"]["id"]},
                                        {"access_token", redirectData_["access_token"]},
                                        {"v", VK_API_VERSION}});
    send(HttpRequest::get(methodAddress("places.getCityById", fields)), {this, &OAuthVK::onCity});
}

void OAuthVK::onCity(const HttpResponse& response) {
    if (!response.ok())
        return onTransportError(response);
    const std::optional<Value> reply = readJson(response);
    if (!reply)
        return;
    const Value cities = (*reply)["response"];
    if (cities.isPresent()) {
        if (cities.size() > 0)
            user_.set("city", cities.at(0)["name"]);
    } else if (!(*reply)["error"].isPresent()) {
        return;
    }
    // A lookup that VK refuses keeps the city as the profile gave it.
    succeed(user_);
}

void OAuthVK::onPageFetched(const HttpResponse& response) {
    if (!response.ok())
        onTransportError(response);
}

void OAuthVK::onTransportError(const HttpResponse& response) {
    const std::optional<Value> body = parseJson(response.body);
    if (!body || !body->isRecord())
        return failTransport(response);
    if ((*body)["error"].isPresent())
        fail((*body)["error_description"].toText(), *body);
}

}  // namespace account
