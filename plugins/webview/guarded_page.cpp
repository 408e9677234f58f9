#include "guarded_page.h"

#include <QSslCertificate>
#include <QWebEngineCertificateError>
#include <QWebEngineSettings>

#include "platform/device/web_view.h"

namespace webview {
namespace {

bool isWebAddress(const QUrl& url) {
    return url.scheme() == "http" || url.scheme() == "https";
}

/// What a page may do besides showing itself.
void restrict(QWebEngineSettings& settings) {
    using Setting = QWebEngineSettings;
    static const std::pair<Setting::WebAttribute, bool> rules[] = {
        {Setting::LocalContentCanAccessFileUrls, false},
        {Setting::LocalContentCanAccessRemoteUrls, false},
        {Setting::JavascriptCanOpenWindows, false},
        {Setting::JavascriptCanAccessClipboard, false},
        {Setting::JavascriptCanPaste, false},
        {Setting::PluginsEnabled, false},
        {Setting::PdfViewerEnabled, false},
        {Setting::ScreenCaptureEnabled, false},
        {Setting::FullScreenSupportEnabled, false},
        {Setting::HyperlinkAuditingEnabled, false},
        {Setting::DnsPrefetchEnabled, false},
        {Setting::NavigateOnDropEnabled, false},
        {Setting::AllowRunningInsecureContent, false},
        {Setting::AllowGeolocationOnInsecureOrigins, false},
        {Setting::AllowWindowActivationFromJavaScript, false},
    };
    for (const auto& [attribute, on] : rules)
        settings.setAttribute(attribute, on);
    settings.setUnknownUrlSchemePolicy(Setting::DisallowUnknownUrlSchemes);
}

}  // namespace

void WebOnlyRequests::interceptRequest(QWebEngineUrlRequestInfo& info) {
    // The client's own HTML arrives as data, and a page's scripts may make blobs; nothing else is local.
    static const QStringList allowed = {"http", "https", "data", "blob"};
    info.block(!allowed.contains(info.requestUrl().scheme()));
}

PassingProfile::PassingProfile() {
    setHttpCacheType(MemoryHttpCache);
    setPersistentCookiesPolicy(NoPersistentCookies);
    setSpellCheckEnabled(false);
    setUrlRequestInterceptor(&requests_);
    restrict(*settings());
}

PassingProfile::~PassingProfile() {
    setUrlRequestInterceptor(nullptr);
}

GuardedPage::GuardedPage(QWebEngineProfile* profile) : QWebEnginePage(profile) {
    restrict(*settings());
    connect(this, &QWebEnginePage::certificateError, this, &GuardedPage::onCertificateError);
}

bool GuardedPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
    if (isWebAddress(url))
        return true;
    if (url.scheme() == "data" && isMainFrame && std::exchange(ownContentExpected_, false))
        return true;
    return false;
}

void GuardedPage::onCertificateError(const QWebEngineCertificateError& error) {
    // Only a certificate authority that the engine does not know can be one that the client adds; the
    // chain must then lead to one of those, for this very host.
    QList<QByteArray> chain;
    for (const QSslCertificate& certificate : error.certificateChain())
        chain.append(certificate.toDer());
    const bool vouched = error.type() == QWebEngineCertificateError::CertificateAuthorityInvalid &&
                         platform::isVouchedForByAddedCertificates(chain, error.url().host());
    auto answer = error;
    if (vouched)
        answer.acceptCertificate();
    else
        answer.rejectCertificate();
}

}  // namespace webview
