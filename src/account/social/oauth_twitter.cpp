#include "account/social/oauth_twitter.h"

#include <QMap>
#include <QRandomGenerator>

#include "account/social/social_config.h"
#include "platform/base/json.h"
#include "platform/net/url.h"
#include "platform/time/clock.h"

namespace account {
namespace {

constexpr auto SIGNATURE_METHOD = "HMAC-SHA1";
constexpr auto OAUTH_VERSION = "1.0";
constexpr auto VERIFIER_MARKER = "oauth_verifier=";

/// A whole number from 0 to 99999, in hexadecimal.
QString nonce() {
    return QString::number(qRound(QRandomGenerator::global()->generateDouble() * 99999), 16);
}

/// Unix time, rounded to whole seconds.
QString timeStamp() {
    return QString::number((Clock::wallTime().toMSecsSinceEpoch() + 500) / 1000);
}

/// The pairs of a token reply. Their values are used as they stand.
QMap<QString, QString> readPairs(const QString& text) {
    QMap<QString, QString> pairs;
    for (const QString& pair : text.split('&'))
        pairs.insert(pair.section('=', 0, 0), pair.section('=', 1));
    return pairs;
}

Value formOf(const QList<OAuthParameter>& fields) {
    Value record = Value::record();
    for (const auto& [name, value] : fields)
        record.set(name, value);
    return record;
}

}  // namespace

const OAuthProvider::Marker<OAuthTwitter> OAuthTwitter::MARKERS[] = {
    {VERIFIER_MARKER, true, &OAuthTwitter::takeVerifier},
};

OAuthTwitter::OAuthTwitter(QString consumerKey, QString secretConsumerKey, QString redirect, QString api,
                           QString apiVersion)
    : OAuthProvider(PLATFORM, orDefault(redirect, SocialHosts::fromSettings().redirectPage())),
      consumerKey_(std::move(consumerKey)),
      consumerSecret_(std::move(secretConsumerKey)),
      api_(orDefault(api, "https://" + SocialHosts::fromSettings().twitterApi)),
      apiVersion_(std::move(apiVersion)) {}

QList<OAuthParameter> OAuthTwitter::signedFields(const QString& address, const QString& token,
                                                 const QString& verifier) const {
    QList<OAuthParameter> fields = {
        {"oauth_callback", redirect_},    {"oauth_consumer_key", consumerKey_},
        {"oauth_nonce", nonce()},         {"oauth_signature_method", SIGNATURE_METHOD},
        {"oauth_timestamp", timeStamp()}, {"oauth_version", OAUTH_VERSION},
    };
    if (!token.isEmpty())
        fields.append({"oauth_token", token});
    if (!verifier.isEmpty())
        fields.append({"oauth_verifier", verifier});
    fields.append({"oauth_signature", getSignature("GET", address, fields, consumerSecret_, tokenSecret_)});
    return fields;
}

void OAuthTwitter::get(const QString& address, const QList<OAuthParameter>& fields,
                       void (OAuthTwitter::*handler)(const HttpResponse&)) {
    send(HttpRequest::get(address + "?" + QString::fromLatin1(formEncode(formOf(fields)))), {this, handler});
}

void OAuthTwitter::start() {
    requestToken();
}

void OAuthTwitter::requestToken() {
    const QString address = api_ + "/oauth/request_token";
    get(address, signedFields(address), &OAuthTwitter::onRequestToken);
}

bool OAuthTwitter::takeToken(const HttpResponse& response, const QString& what) {
    if (!response.ok()) {
        failTransport(response);
        return false;
    }
    const QMap<QString, QString> pairs = readPairs(response.text());
    if (pairs.value("oauth_token").isEmpty()) {
        failMissing(what);
        return false;
    }
    token_ = pairs.value("oauth_token");
    tokenSecret_ = pairs.value("oauth_token_secret");
    return true;
}

void OAuthTwitter::onRequestToken(const HttpResponse& response) {
    if (takeToken(response, "request token"))
        openPage(authorizationAddress());
}

QString OAuthTwitter::authorizationAddress() const {
    return api_ + "/oauth/authorize?oauth_token=" + percentEncode(token_);
}

void OAuthTwitter::examine(const QString& location) {
    follow(this, MARKERS, location);
}

void OAuthTwitter::takeVerifier(const QString& location) {
    // All that follows the marker, as the location writes it.
    const QString marker = VERIFIER_MARKER;
    requestAccessToken(percentDecode(location.mid(location.indexOf(marker) + marker.size())));
    closeWeb();
}

void OAuthTwitter::requestAccessToken(const QString& verifier) {
    verifier_ = verifier;
    const QString address = api_ + "/oauth/access_token";
    get(address, signedFields(address, token_, verifier_), &OAuthTwitter::onAccessToken);
}

void OAuthTwitter::onAccessToken(const HttpResponse& response) {
    if (takeToken(response, "access token"))
        getUserInfo();
}

void OAuthTwitter::getUserInfo() {
    const QString address = api_ + "/" + apiVersion_ + "/account/verify_credentials.json";
    get(address, signedFields(address, token_), &OAuthTwitter::onUser);
}

void OAuthTwitter::onUser(const HttpResponse& response) {
    takeUserRecord(response, "error_msg");
}

}  // namespace account
