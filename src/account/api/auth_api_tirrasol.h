// The client of the web service's account and payment API.
#pragma once

#include "account/prelude.h"
#include "platform/base/value.h"
#include "platform/events/event_dispatcher.h"
#include "platform/net/http.h"

namespace account {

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

    /// Sets up the system's sharing once per run where it has one; nothing else depends on it.
    static void activateShareExtension();

    static void clearCookies();
    /// The value of the "Cookie" header.
    static QString prepareCookiesHeader();

    /// Drops both callbacks. Requests under way run to their end, unreported.
    void destroy();

private:
    void sendSigned(const QString& url, Value fields, std::initializer_list<Value::Field> added = {});
    void send(const QString& url, const Value& fields = {});
    void onReply(const HttpResponse& reply);

    Report success_;
    Report fail_;
};

}  // namespace account
