// A window for the social sign-in whose page the test moves by hand, as the user and the networks would.
#pragma once

#include <QStringList>
#include <QUrlQuery>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>

#include "account/social/html_wrapper.h"
#include "core/settings.h"
#include "platform/device/web_view.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace account {

/// Loads nothing: it notes what it is asked to load, and goes where the test sends it.
class ScriptedView : public WebView {
public:
    void setStage(const Ptr<Stage>&) override {}
    void setViewport(std::optional<QRect> viewport) override { viewport_ = viewport; }
    std::optional<QRect> viewport() const override { return viewport_; }
    void loadURL(const QString& url) override { loaded.append(url); }
    void loadString(const QString&) override { location_.clear(); }
    QString location() const override { return location_; }
    void assignFocus() override { ++focused; }
    void dispose() override {}

    /// The page moves to `location`, then finishes loading there.
    void arrive(const QString& location) {
        location_ = location;
        dispatch(LocationChangeEvent(location));
        dispatch(Event::COMPLETE);
    }
    void failToLoad() { dispatch(WebViewErrorEvent(-105, "The server was not found")); }

    QStringList loaded;
    int focused = 0;

private:
    std::optional<QRect> viewport_;
    QString location_;
};

/// Behaves as the start screen's window does: it shows the page once one has loaded, unless it is closed,
/// and keeps the busy indicator from each `open` until then.
class ScriptedWindow : public EventDispatcher, public IHTMLWrapper {
public:
    static constexpr QRect VIEWPORT{80, 80, 640, 282};

    explicit ScriptedWindow(bool withView = true) : view(withView ? make<ScriptedView>() : nullptr) {}

    void showPreloader() override { busy = true; }
    void hidePreloader() override { busy = false; }
    void open(const QString& url) override {
        view->loadURL(url);
        showPreloader();
    }
    void close() override {
        closed = true;
        ++closes;
        view->setViewport(std::nullopt);
        view->loadString("");
    }
    void setFocus() override { view->assignFocus(); }
    void setIsClosed(bool isClosed) override { closed = isClosed; }
    Ptr<WebView> webView() override { return view; }
    Ptr<EventDispatcher> htmlwrapper() override { return share(this); }

    /// The user presses the close button.
    void pressClose() {
        dispatch(CLOSING);
        close();
    }
    bool isShowing() const { return view && view->viewport().has_value(); }

    const Ptr<ScriptedView> view;
    bool busy = false;
    bool closed = false;
    int closes = 0;

protected:
    void init() override {
        if (view)
            view->on(Event::COMPLETE, this, &ScriptedWindow::onPageComplete);
    }

private:
    void onPageComplete() {
        if (closed)
            return;
        view->setViewport(VIEWPORT);
        hidePreloader();
    }
};

/// The address that a network sends the browser on to, once the user has pressed a button of its consent
/// page ("allow" or "deny") for the first demo user: the user's part, played as a browser would play it.
inline QString decide(const QString& pageAddress, const QString& decision) {
    // The sandbox's hosts speak plain http too, which spares this browser the certificate.
    QUrl page(pageAddress);
    page.setScheme("http");
    QNetworkAccessManager browser;
    browser.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    browser.setProxy(QNetworkProxy::NoProxy);
    const auto fetch = [](QNetworkReply* reply) {
        EXPECT_TRUE(support::eventually([reply] { return reply->isFinished(); }));
        reply->deleteLater();
        return reply;
    };
    const QNetworkReply* shown = fetch(browser.get(QNetworkRequest(page)));
    EXPECT_EQ(shown->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << pageAddress;

    QUrlQuery form(page);
    form.addQueryItem("person", "1");
    form.addQueryItem("decision", decision);
    page.setQuery(QString());
    QNetworkRequest post(page);
    post.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    const QNetworkReply* answered = fetch(browser.post(post, form.query(QUrl::FullyEncoded).toUtf8()));
    return QString::fromUtf8(answered->rawHeader("Location"));
}

/// Points the settings at the sandbox's social networks, with the application that they know.
inline void useSocialNetworksOf(const support::Sandbox& sandbox) {
    const std::pair<const char*, QString core::Settings::*> settings[] = {
        {"TIRRASOL_VK_OAUTH_HOST", &core::Settings::vkOAuthHost},
        {"TIRRASOL_VK_API_HOST", &core::Settings::vkApiHost},
        {"TIRRASOL_OK_HOST", &core::Settings::okHost},
        {"TIRRASOL_OK_API_HOST", &core::Settings::okApiHost},
        {"TIRRASOL_MAILRU_OAUTH_HOST", &core::Settings::mailruOAuthHost},
        {"TIRRASOL_MAILRU_API_HOST", &core::Settings::mailruApiHost},
        {"TIRRASOL_GOOGLE_ACCOUNTS_HOST", &core::Settings::googleAccountsHost},
        {"TIRRASOL_GOOGLE_APIS_HOST", &core::Settings::googleApisHost},
        {"TIRRASOL_TWITTER_API_HOST", &core::Settings::twitterApiHost},
        {"TIRRASOL_VK_APP_ID", &core::Settings::vkAppId},
        {"TIRRASOL_OK_APP_ID", &core::Settings::okAppId},
        {"TIRRASOL_OK_SECRET", &core::Settings::okSecret},
        {"TIRRASOL_OK_APP_KEY", &core::Settings::okAppKey},
        {"TIRRASOL_MAILRU_APP_ID", &core::Settings::mailruAppId},
        {"TIRRASOL_MAILRU_SECRET", &core::Settings::mailruSecret},
        {"TIRRASOL_TWITTER_KEY", &core::Settings::twitterKey},
        {"TIRRASOL_TWITTER_SECRET", &core::Settings::twitterSecret},
        {"TIRRASOL_GOOGLE_CLIENT_ID", &core::Settings::googleClientId},
    };
    for (const auto& [name, field] : settings)
        core::settings().*field = sandbox.setting(name);
}

}  // namespace account
