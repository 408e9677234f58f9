#include "account/social/oauth_google.h"

#include <QUrl>

#include "account/social/social_config.h"
#include "platform/net/url.h"

namespace account {

const OAuthProvider::Marker<OAuthGoogle> OAuthGoogle::MARKERS[] = {
    {"access_token", true, &OAuthGoogle::takeToken},
    {"?code", true, &OAuthGoogle::refuseCodeGrant},
    {"error_description", true, &OAuthGoogle::takeError},
};

OAuthGoogle::OAuthGoogle(QString appID, QString redirect, QString authorization, QString api)
    : OAuthProvider(PLATFORM, orDefault(redirect, SocialHosts::fromSettings().redirectPage())),
      appID_(std::move(appID)),
      authorization_(orDefault(authorization,
                               "https://" + SocialHosts::fromSettings().googleAccounts + "/o/oauth2/auth")),
      api_(orDefault(api, "https://" + SocialHosts::fromSettings().googleApis + "/oauth2/v1/")) {}

QString OAuthGoogle::authorizationAddress() const {
    // The permissions to read the e-mail address and the profile, named by addresses on the APIs' host.
    const QString apis = "https://" + QUrl(api_).authority() + "/auth/";
    return authorization_ + "?redirect_uri=" + redirect_ + "&response_type=token&client_id=" + appID_ +
           "&scope=" + percentEncode(apis + "userinfo.email") + "+" +
           percentEncode(apis + "userinfo.profile");
}

void OAuthGoogle::examine(const QString& location) {
    follow(this, MARKERS, location);
}

void OAuthGoogle::takeToken(const QString& location) {
    redirectData_ = decodeAfter(location, "#");
    proceed(this, &OAuthGoogle::getUserInfo, {{"access_token", "access token"}});
}

void OAuthGoogle::refuseCodeGrant(const QString&) {
    closeWeb();
    fail("Use response_type=token instead response_type=code");
}

void OAuthGoogle::takeError(const QString& location) {
    redirectData_ = decodeAfter(location, "#");
    closeWeb();
    fail(redirectData_["error_description"].toText(), redirectData_);
}

void OAuthGoogle::getUserInfo() {
    const Value fields = Value::record({{"access_token", redirectData_["access_token"]}});
    send(HttpRequest::get(api_ + "userinfo?" + QString::fromLatin1(formEncode(fields))),
         {this, &OAuthGoogle::onUser});
}

void OAuthGoogle::onUser(const HttpResponse& response) {
    takeUserRecord(response, "message");
}

}  // namespace account
