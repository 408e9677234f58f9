// Sign-in with Google: the token comes in the redirect's fragment, then the user's profile.
#pragma once

#include "account/social/oauth_provider.h"

namespace account {

/// Complete, though the start screen offers no button that starts it.
class OAuthGoogle : public OAuthProvider {
public:
    static constexpr auto PLATFORM = "Google";

    /// Addresses left empty take their defaults.
    explicit OAuthGoogle(QString appID, QString redirect = {}, QString authorization = {}, QString api = {});

    void getUserInfo();

protected:
    bool knowsApplication() const override { return isKnownApplication(appID_); }
    QString authorizationAddress() const override;
    void examine(const QString& location) override;

private:
    static const Marker<OAuthGoogle> MARKERS[];

    void takeToken(const QString& location);
    void refuseCodeGrant(const QString& location);
    void takeError(const QString& location);
    void onUser(const HttpResponse& response);

    const QString appID_;
    const QString authorization_;
    const QString api_;
};

}  // namespace account
