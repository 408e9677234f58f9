// A page of the web engine that keeps to the rules of the client's web view: nothing on disk, no local
// files, only http and https, and certificates verified as for every other request.
#pragma once

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

namespace webview {

/// Stops every request of a page that is not for the web: no file, no custom scheme.
class WebOnlyRequests : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

/// A profile of its own for each page: cookies, cache and storage live in memory and end with it.
class PassingProfile : public QWebEngineProfile {
public:
    PassingProfile();
    ~PassingProfile() override;

private:
    WebOnlyRequests requests_{this};
};

class GuardedPage : public QWebEnginePage {
public:
    explicit GuardedPage(QWebEngineProfile* profile);

    /// The next page may be the HTML that the client itself gives.
    void expectOwnContent() { ownContentExpected_ = true; }
    /// A page asked for by address: a text of the client is no longer on its way.
    void expectNoOwnContent() { ownContentExpected_ = false; }
    /// Whether the page shown is that HTML, which has no address.
    bool showsOwnContent() const { return url().scheme() == "data"; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    /// Pages open no further windows.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    /// A page's messages would carry its address into the log.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

private:
    void onCertificateError(const QWebEngineCertificateError& error);

    bool ownContentExpected_ = false;
};

}  // namespace webview
