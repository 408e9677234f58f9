// The client of the web service's account and payment API.
#pragma once

#include <optional>

#include "account/prelude.h"
#include "account/social/html_wrapper.h"
#include "account/social/social_config.h"
#include "platform/base/value.h"
#include "platform/events/event_dispatcher.h"
#include "platform/net/http.h"

namespace platform {
class SharingEvent;
}

namespace account {

class OAuthEvents;
class SocialAuth;

/// Each operation sends one form POST, with no time-out and no retry. `success` gets the text of the reply
/// whatever it says (`ApiReply` reads it); `fail` gets the description of a transport error. A request holds
/// its client, so it reports even if nobody stored the client.
///
/// Operations add their own fields to the record they are given. A `password` is the `md5Hex` of what was
/// typed. The session cookies are shared by all clients, in `AppConfig::cookies`.
class AuthAPITirrasol : public EventDispatcher {
public:
    using Report = Callback<const QString&>;

    explicit AuthAPITirrasol(Report success = {}, Report fail = {})
        : success_(std::move(success)), fail_(std::move(fail)) {}

    /// {login, password}
    void login(Value fields);
    /// {email, password}
    void loginEmail(Value fields);
    /// {platform, userdata}
    void loginSocial(Value fields);
    /// {bdate, country_id, email, lang, login, name, password, region_id, sex, town_id}
    void registerUser(Value fields);
    /// {email}
    void remind(Value fields);
    /// {userid}
    void checkBalance(Value fields);
    /// {password, userid}
    void updatePassword(Value fields);
    /// {bdate, city_id, country_id, name, sex, status, userid}
    void updateUserProfile(Value fields);
    void requestIndex();

    void getHistoryPayment();
    /// {service}
    void requestService(Value fields);
    /// Sends `order` whole, as JSON.
    void callBuyVip(const Value& order);

    /// Prepares the social sign-in in `window`. Later calls with the same window do nothing; another window
    /// takes the place of the first, so that a sign-in never runs in a window that the screen has given up.
    void initSocial(const Ptr<IHTMLWrapper>& window);
    /// Starts the sign-in with the network named `type` ("Vkontakte", "Odnoklassniki", "Mailru", "Twitter"
    /// or "Google"). A sign-in that goes through ends in `loginSocial`, whose reply reaches `success`.
    void loginSocialButton(const QString& type);

    /// Sets up the system's sharing extension once per run where it has one.
    static void activateShareExtension();
    /// Where the extension offers Facebook: prepares it and listens to it.
    void initFB();
    /// Asks the extension to sign in with Facebook, unless it has done so already. It then ends as a social
    /// sign-in does.
    void loginFB();

    static void clearCookies();
    /// The value of the "Cookie" header.
    static QString prepareCookiesHeader();

    /// Drops both callbacks and ends a social sign-in that runs. Requests under way run to their end,
    /// unreported.
    void destroy();

private:
    void releaseSocial();
    void onSocialSuccess(const OAuthEvents& event);
    void onSocialFail(const OAuthEvents& event);
    void onFacebookSignedIn(const platform::SharingEvent& event);
    void onFacebookTrouble(const platform::SharingEvent& event);
    void onFacebookProfile(const platform::SharingEvent& event);

    void sendSigned(const QString& url, Value fields, std::initializer_list<Value::Field> added = {});
    void send(const QString& url, const Value& fields = {});
    void onReply(const HttpResponse& reply);

    Report success_;
    Report fail_;
    std::optional<SocialConfig> socialConfig_;
    Ptr<SocialAuth> socialAuth_;
    /// The window that `socialAuth_` runs in.
    Ptr<IHTMLWrapper> socialWindow_;
};

}  // namespace account
