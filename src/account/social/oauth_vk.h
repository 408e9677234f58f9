// Sign-in with VK: the token comes in the redirect's fragment, then the user's profile and city name.
#pragma once

#include "account/social/oauth_provider.h"

namespace account {

class OAuthVK : public OAuthProvider {
public:
    static constexpr auto PLATFORM = "Vkontakte";
    static constexpr auto VK_API_VERSION = "5.73";

    /// Addresses left empty take their defaults.
    explicit OAuthVK(QString appID, QString redirect = {}, QString authorization = {}, QString api = {});

    /// Asks for the profile of the user that the redirect named.
    void getUserInfo();

protected:
    bool knowsApplication() const override { return isKnownApplication(appID_); }
    QString authorizationAddress() const override;
    void examine(const QString& location) override;

private:
    static const Marker<OAuthVK> MARKERS[];

    void takeToken(const QString& location);
    void refuseCodeGrant(const QString& location);
    void askToRelogin(const QString& location);
    void takeError(const QString& location);
    void fetchAgain(const QString& location);

    void onUsers(const HttpResponse& response);
    void getCity();
    void onCity(const HttpResponse& response);
    void onPageFetched(const HttpResponse& response);
    void onTransportError(const HttpResponse& response);
    QString methodAddress(const QString& method, const Value& fields) const;

    const QString appID_;
    const QString authorization_;
    const QString api_;
    /// The record being completed with the city's name.
    Value user_;
};

}  // namespace account
