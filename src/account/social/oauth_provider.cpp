#include "account/social/oauth_provider.h"

#include <QUrl>

#include "core/utils/url_utils.h"
#include "platform/base/json.h"
#include "platform/net/url.h"

namespace account {
namespace {

/// All of the provider's own events are heard where they are sent.
constexpr auto AT_TARGET = "target";

QString transportText(const HttpResponse& response) {
    return QString(Event::IO_ERROR) + ": " + response.error;
}

}  // namespace

void OAuthProvider::authorize(const Ptr<IHTMLWrapper>& webView) {
    if (!knowsApplication())
        return fail("Unknown appID", Value::record({{"error", "Unknown appID"}}));
    window_ = webView;
    window_->setIsClosed(false);
    start();
}

void OAuthProvider::start() {
    openPage(authorizationAddress());
}

void OAuthProvider::openPage(const QString& url) {
    if (!window_)
        return;
    view_ = window_->webView();
    if (!view_) {
        window_ = nullptr;
        return fail("This device shows no web pages");
    }
    listen();
    window_->open(url);
}

void OAuthProvider::listen() {
    view_->on(WebViewErrorEvent::ERROR, this, &OAuthProvider::onLoadError);
    if (watchesLocation())
        view_->on(LocationChangeEvent::LOCATION_CHANGE, this, &OAuthProvider::onLocationChange);
    else
        view_->on(Event::COMPLETE, this, &OAuthProvider::onPageComplete);
    closer_ = window_->htmlwrapper();
    closer_->on(IHTMLWrapper::CLOSING, this, &OAuthProvider::onClosing);
}

void OAuthProvider::stopListening() {
    if (view_)
        view_->off(this);
    if (closer_)
        closer_->off(this);
    view_ = nullptr;
    closer_ = nullptr;
}

void OAuthProvider::closeWeb(const Event* closing) {
    stopListening();
    if (const auto window = std::exchange(window_, nullptr); window && !closing)
        window->close();
}

void OAuthProvider::destroy() {
    closeWeb();
    for (HttpCall& call : std::exchange(calls_, {}))
        call.cancel();
    redirectData_ = {};
}

void OAuthProvider::onPageComplete() {
    if (!view_)
        return;
    window_->setFocus();
    examine(view_->location());
}

void OAuthProvider::onLocationChange(const LocationChangeEvent& event) {
    window_->setFocus();
    examine(event.location);
}

void OAuthProvider::onLoadError(const WebViewErrorEvent& event) {
    // A first page that fails stays hidden; without this the busy indicator would cover the screen for good.
    if (view_ && !view_->viewport())
        window_->hidePreloader();
    const QString type = QString::fromStdString(event.type());
    fail(event.text,
         Value::record({{"errorID", event.errorID},
                        {"text", event.text},
                        {"type", type},
                        {"phase", AT_TARGET},
                        {"all", QString("%1 %2: %3").arg(type).arg(event.errorID).arg(event.text)}}));
}

void OAuthProvider::onClosing(const Event& event) {
    closeWeb(&event);
}

bool OAuthProvider::isRedirectPage(const QString& location) const {
    // Either scheme: the providers ask for the https page, but the page is the same one whichever scheme a
    // network or the page's own server sends the user back with.
    const QUrl at(location), page(redirect_);
    const bool web = at.scheme() == "http" || at.scheme() == "https";
    return at.isValid() && web && at.host() == page.host() && at.port() == page.port() &&
           at.path(QUrl::FullyEncoded) == page.path(QUrl::FullyEncoded);
}

Value OAuthProvider::decodeAfter(const QString& location, const QString& delimiter) {
    return formDecode(URLUtils::getQueryString(location, delimiter));
}

void OAuthProvider::send(const HttpRequest& request, Callback<const HttpResponse&> done) {
    std::erase_if(calls_, [](const HttpCall& call) { return !call.isRunning(); });
    calls_.push_back(Http::fetch(request, std::move(done)));
}

std::optional<Value> OAuthProvider::readJson(const HttpResponse& response) {
    QString error;
    std::optional<Value> value = parseJson(response.body, &error);
    if (!value)
        fail(error, Value::record({{"message", error}, {"data", response.text()}}));
    return value;
}

void OAuthProvider::succeed(const Value& user) {
    dispatch(OAuthEvents(OAuthEvents::SUCCESS, name_, user));
}

void OAuthProvider::fail(const QString& reason, const Value& json) {
    dispatch(OAuthEvents(OAuthEvents::FAIL, name_ + " : " + reason, json));
}

void OAuthProvider::failTransport(const HttpResponse& response) {
    fail(transportText(response),
         Value::record({{"type", Event::IO_ERROR}, {"phase", AT_TARGET}, {"all", transportText(response)}}));
}

void OAuthProvider::takeUserRecord(const HttpResponse& response, const QString& messageKey) {
    if (!response.ok())
        return failTransport(response);
    const std::optional<Value> reply = readJson(response);
    if (!reply)
        return;
    if ((*reply)["id"].isPresent())
        return succeed(*reply);
    if ((*reply)["error"].isPresent())
        return fail((*reply)["error"][messageKey].toText(), (*reply)["error"]);
    failMissing("user record");
}

}  // namespace account
