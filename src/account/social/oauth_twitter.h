// Sign-in with Twitter by OAuth 1.0a: a request token, the user's consent in the window, an access token,
// then the user's account.
#pragma once

#include "account/social/oauth_provider.h"
#include "account/social/oauth_signature.h"

namespace account {

/// Every request is a GET whose query carries the OAuth fields and their HMAC-SHA1 signature. The window
/// opens only once the request token has come.
class OAuthTwitter : public OAuthProvider {
public:
    static constexpr auto PLATFORM = "Twitter";
    static constexpr auto API_VERSION = "1.1";

    /// Addresses left empty take their defaults.
    OAuthTwitter(QString consumerKey, QString secretConsumerKey, QString redirect = {}, QString api = {},
                 QString apiVersion = API_VERSION);

    void requestAccessToken(const QString& verifier);
    void getUserInfo();

    /// The fields of a request to `address`, signed with the token secret held now. `token` and `verifier`
    /// are left out where empty.
    QList<OAuthParameter> signedFields(const QString& address, const QString& token = {},
                                       const QString& verifier = {}) const;

protected:
    void start() override;
    QString authorizationAddress() const override;
    void examine(const QString& location) override;

private:
    static const Marker<OAuthTwitter> MARKERS[];

    void requestToken();
    void onRequestToken(const HttpResponse& response);
    void takeVerifier(const QString& location);
    void onAccessToken(const HttpResponse& response);
    void onUser(const HttpResponse& response);
    /// Takes the token and its secret from a reply of "name=value" pairs; false, with one fail, without one.
    bool takeToken(const HttpResponse& response, const QString& what);
    void get(const QString& address, const QList<OAuthParameter>& fields,
             void (OAuthTwitter::*handler)(const HttpResponse&));

    const QString consumerKey_;
    const QString consumerSecret_;
    const QString api_;
    const QString apiVersion_;
    QString token_;
    QString tokenSecret_;
    QString verifier_;
};

}  // namespace account
