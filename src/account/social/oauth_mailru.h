// Sign-in with MailRu: the token comes in the redirect's fragment, then the user's profile by a signed call.
#pragma once

#include "account/social/oauth_provider.h"

namespace account {

class OAuthMailRu : public OAuthProvider {
public:
    static constexpr auto PLATFORM = "Mailru";

    /// Addresses left empty take their defaults.
    OAuthMailRu(QString appID, QString clientSecret, QString redirect = {}, QString authorization = {},
                QString api = {});

    void getUserInfo();

protected:
    bool knowsApplication() const override { return isKnownApplication(appID_); }
    QString authorizationAddress() const override;
    void examine(const QString& location) override;

private:
    static const Marker<OAuthMailRu> MARKERS[];

    void takeToken(const QString& location);
    void refuseCodeGrant(const QString& location);
    void onUser(const HttpResponse& response);
    void onTransportError(const HttpResponse& response);

    const QString appID_;
    const QString secret_;
    const QString authorization_;
    const QString api_;
};

}  // namespace account
