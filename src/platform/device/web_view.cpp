/*
 * Makes web views through an installed engine or, without one, through the plug-in's, and
 * remembers each weakly so that those showing on a stage can be listed later. Separately from
 * that, it checks a server's certificate chain against the client's added certificates alone.
 */
#include "platform/device/web_view.h"

#include <QHostAddress>
#include <QSslCertificate>

#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include "platform/modules/plugin.h"
#include "platform/net/connections.h"
#include "platform/window/application.h"

namespace platform {
namespace {

/// Every view that the engine has made, so that the driver can find the ones that show.
std::vector<Weak<WebView>>& madeViews() {
    // Weak entries let a view die with its last owner.
    static std::vector<Weak<WebView>> views;
    return views;
}

WebEngine* installedEngine = nullptr;

WebEngine* pluginEngine() {
    // The static initialiser runs once, so a failed load stays null and is not tried again.
    static WebEngine* const engine = [] {
        // The engine looks for the shared graphics context as soon as its library is in the process.
        Application::shareGraphicsContexts();
        // `decltype` only borrows the function's type, so the program needs no link to the
        // plug-in.
        const auto entryPoint =
            reinterpret_cast<decltype(&tirrasolWebEngine)>(loadPlugin("webview", "tirrasolWebEngine"));
        return entryPoint ? entryPoint() : nullptr;
    }();
    return engine;
}

template <class T, auto free>
using Owned = std::unique_ptr<T, decltype([](T* object) { free(object); })>;

using Certificate = Owned<X509, X509_free>;

Certificate certificateOf(const QByteArray& der) {
    // `d2i_X509` advances the pointer it is given, hence this local one; it returns null for
    // malformed data.
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    return Certificate(d2i_X509(nullptr, &bytes, der.size()));
}

}  // namespace

void WebEngine::install(WebEngine* engine) {
    installedEngine = engine;
}

Ptr<WebView> WebView::create() {
    // Asked on each call, so the plug-in is not loaded while another engine is installed.
    WebEngine* const engine = installedEngine ? installedEngine : pluginEngine();
    if (!engine)
        return nullptr;
    Ptr<WebView> view = engine->createView();
    auto& views = madeViews();
    // Erasing keeps the order of the rest, on which `shownOn` relies.
    std::erase_if(views, [](const Weak<WebView>& made) { return made.expired(); });
    views.push_back(view);
    return view;
}

bool isVouchedForByAddedCertificates(const QList<QByteArray>& chain, const QString& host) {
    const QByteArray& added = Connections::instance().addedCertificates();
    if (chain.isEmpty() || added.isEmpty() || host.isEmpty())
        return false;

    const Owned<X509_STORE, X509_STORE_free> store(X509_STORE_new());
    for (const QSslCertificate& trusted : QSslCertificate::fromData(added)) {
        // The store takes its own reference, so this one may be freed; the stack below takes over
        // the pointer, hence `release`.
        if (const Certificate certificate = certificateOf(trusted.toDer()))
            X509_STORE_add_cert(store.get(), certificate.get());
    }
    const Certificate server = certificateOf(chain.front());
    const Owned<STACK_OF(X509), [](STACK_OF(X509) * stack) { sk_X509_pop_free(stack, X509_free); }> untrusted(
        sk_X509_new_null());
    // These only help to build a path; they are not trusted themselves.
    for (qsizetype index = 1; index < chain.size(); ++index) {
        if (Certificate certificate = certificateOf(chain[index]))
            sk_X509_push(untrusted.get(), certificate.release());
    }
    const Owned<X509_STORE_CTX, X509_STORE_CTX_free> context(X509_STORE_CTX_new());
    if (!server || !context ||
        !X509_STORE_CTX_init(context.get(), store.get(), server.get(), untrusted.get()))
        return false;

    X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(context.get());
    X509_VERIFY_PARAM_set_purpose(parameters, X509_PURPOSE_SSL_SERVER);
    const QByteArray name = host.toUtf8();
    const bool named = QHostAddress(host).isNull()
                           ? X509_VERIFY_PARAM_set1_host(parameters, name.constData(), name.size())
                           : X509_VERIFY_PARAM_set1_ip_asc(parameters, name.constData());
    const bool vouched = named && X509_verify_cert(context.get()) == 1;
    // Errors left in the thread's OpenSSL queue could be mistaken for those of a later call.
    ERR_clear_error();
    return vouched;
}

WebPageProbe::~WebPageProbe() = default;

std::vector<Ptr<WebPageProbe>> WebPageProbe::shownOn(const Stage& stage) {
    std::vector<Ptr<WebPageProbe>> shown;
    for (const Weak<WebView>& made : madeViews()) {
        const Ptr<WebView> view = made.lock();
        // An expired view and one that is no probe both give null here. The result shares
        // ownership of the view while pointing at its probe.
        auto* probe = dynamic_cast<WebPageProbe*>(view.get());
        if (probe && probe->shownArea(stage))
            shown.emplace_back(view, probe);
    }
    return shown;
}

}  // namespace platform
