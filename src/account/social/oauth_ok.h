// Sign-in with OK: an authorisation code comes in the redirect's query, is exchanged for a token, and the
// user's profile is asked for by a signed call.
#pragma once

#include "account/social/oauth_provider.h"

namespace account {

/// It reacts as soon as the web view moves to the redirect page, whether or not that page then loads.
class OAuthOK : public OAuthProvider {
public:
    static constexpr auto PLATFORM = "Odnoklassniki";

    /// Addresses left empty take their defaults.
    OAuthOK(QString appID, QString clientSecret, QString appKey, QString redirect = {},
            QString authorization = {}, QString api = {});

    /// Sends the profile call from the current request fields.
    void getUserInfo();

    /// The signature of a profile call for `accessToken`, made with the application's key and secret.
    static QString signature(const QString& appKey, const QString& accessToken, const QString& secret);

protected:
    bool watchesLocation() const override { return true; }
    QString authorizationAddress() const override;
    void examine(const QString& location) override;

private:
    static const Marker<OAuthOK> MARKERS[];

    void takeCode(const QString& location);
    void takeError(const QString& location);
    void onToken(const HttpResponse& response);
    void failUnreadableToken(const QString& error, const HttpResponse& response);
    void onUser(const HttpResponse& response);

    const QString appID_;
    const QString secret_;
    const QString appKey_;
    const QString authorization_;
    const QString api_;
    /// The fields of the request under way: first those of the code exchange, then those of the profile call.
    Value fields_;
};

}  // namespace account
