// The body that the five social networks' sign-ins share: the window, the redirect page that answers, the
// API requests, and the events that end a sign-in.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "account/social/i_social_oauth.h"
#include "account/social/oauth_events.h"
#include "platform/net/http.h"

namespace account {

/// A provider is made for one sign-in and never restarted. It runs in two parts: the web part, while the
/// window shows the network's pages and the provider watches where they go, and the API part, once the
/// redirect page has brought what the provider waits for.
///
/// Only the redirect page answers: a location elsewhere never hands over a token, a code or a verifier, or
/// ends the sign-in, however much it looks like an answer. Otherwise any page that the user reaches could
/// sign the user in to a stranger's account.
class OAuthProvider : public EventDispatcher, public ISocialOAuth {
public:
    /// `name` is the network's name, with which every event's description begins.
    OAuthProvider(QString name, QString redirect) : name_(std::move(name)), redirect_(std::move(redirect)) {}

    void authorize(const Ptr<IHTMLWrapper>& webView) override;
    Ptr<EventDispatcher> target() override { return share(this); }
    void destroy() override;

    /// Ends the web part: stops listening to the window and closes it, unless the window's own close
    /// button (`closing`) has done so already.
    void closeWeb(const Event* closing = nullptr);

    const QString& redirectAddress() const { return redirect_; }

protected:
    /// A row of a network's table of markers: the first row whose text the location contains acts.
    template <class Provider>
    struct Marker {
        const char* text;
        /// False only for a row that merely looks at a network's own page.
        bool onRedirectPage;
        void (Provider::*action)(const QString& location);
    };

    /// Whether the id is worth opening a window for; when not, the sign-in fails at once.
    virtual bool knowsApplication() const { return true; }
    /// Opens the first page; Twitter asks for a request token first.
    virtual void start();
    virtual QString authorizationAddress() const = 0;
    /// Looks at the location after each page completion (or change of location, see `watchesLocation`).
    virtual void examine(const QString& location) = 0;
    /// OK reacts to the change of location, the others to each page that finishes loading.
    virtual bool watchesLocation() const { return false; }

    /// Listens to the window and opens `url` in it.
    void openPage(const QString& url);

    template <class Provider, std::size_t N>
    void follow(Provider* self, const Marker<Provider> (&markers)[N], const QString& location) {
        for (const Marker<Provider>& marker : markers) {
            if (location.contains(marker.text) && (!marker.onRedirectPage || isRedirectPage(location)))
                return (self->*marker.action)(location);
        }
    }
    bool isRedirectPage(const QString& location) const;
    /// The name-value pairs after the first `delimiter` of the location.
    static Value decodeAfter(const QString& location, const QString& delimiter);

    /// Sends a request on a loader of the provider's own; `destroy` drops whatever is under way.
    void send(const HttpRequest& request, Callback<const HttpResponse&> done);
    /// The reply as JSON. Text that is none sends the fail with the parser's message and gives nothing.
    std::optional<Value> readJson(const HttpResponse& response);

    void succeed(const Value& user);
    void fail(const QString& reason, const Value& json = nullptr);
    void failTransport(const HttpResponse& response);
    /// A sign-in that lacks a token, a user id or a user record ends here.
    void failMissing(const QString& what) { fail("No " + what + " in the answer"); }
    /// A user record with an `id` succeeds; an `error` fails with the text under its `messageKey`.
    void takeUserRecord(const HttpResponse& response, const QString& messageKey);

    struct Required {
        const char* field;
        const char* description;
    };
    /// Ends the web part with what the redirect brought: `next` follows when none of the `required` fields
    /// is empty, and one fail when one is.
    template <class Provider>
    void proceed(Provider* self, void (Provider::*next)(), std::initializer_list<Required> required) {
        const auto missing = std::ranges::find_if(
            required, [this](const Required& wanted) { return !hasText(redirectData_, wanted.field); });
        if (missing == required.end())
            (self->*next)();
        closeWeb();
        if (missing != required.end())
            failMissing(missing->description);
    }

    /// The record's text, where it is a non-empty text.
    static bool hasText(const Value& record, const QString& key) { return !record[key].toText().isEmpty(); }

    const QString name_;
    const QString redirect_;
    /// What the redirect brought.
    Value redirectData_;

private:
    void listen();
    void stopListening();
    void onPageComplete();
    void onLocationChange(const LocationChangeEvent& event);
    void onLoadError(const WebViewErrorEvent& event);
    void onClosing(const Event& event);

    Ptr<IHTMLWrapper> window_;
    /// The view whose events the provider hears, kept so that the listeners come off the same one.
    Ptr<WebView> view_;
    Ptr<EventDispatcher> closer_;
    std::vector<HttpCall> calls_;
};

/// An address given to a provider's constructor, or its default where none was given.
inline QString orDefault(QString given, const QString& fallback) {
    return given.isEmpty() ? fallback : given;
}

/// VK, MailRu and Google refuse to open a window for an id that is empty or "0".
inline bool isKnownApplication(const QString& id) {
    return !id.isEmpty() && id != "0";
}

}  // namespace account
