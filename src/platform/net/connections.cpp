#include "platform/net/connections.h"

#include <QNetworkReply>
#include <QSslCertificate>

#include <openssl/err.h>
#include <openssl/pem.h>

#include "platform/base/event_loop.h"

namespace platform {
namespace {

/// A request body that cannot be rewound. When a connection drops before the reply, Qt sends the request
/// again if it can; but the server may have acted on it already, and a purchase must not be made twice.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray bytes) : bytes_(std::move(bytes)) { open(ReadOnly | Unbuffered); }

    qint64 size() const override { return bytes_.size(); }
    bool reset() override { return false; }

protected:
    qint64 readData(char* data, qint64 limit) override {
        const qint64 count = std::min(limit, size() - pos());
        std::copy_n(bytes_.constData() + pos(), count, data);
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
};

bool holdsCertificate(const QByteArray& pem) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> input(
        BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())), BIO_free);
    unsigned char* data = nullptr;
    long size = 0;
    const bool found =
        input && PEM_bytes_read_bio(&data, &size, nullptr, PEM_STRING_X509, input.get(), nullptr, nullptr);
    OPENSSL_free(data);
    ERR_clear_error();
    return found;
}

}  // namespace

Connections& Connections::instance() {
    static Connections connections;
    return connections;
}

bool Connections::addCertificates(const QByteArray& pem) {
    if (!holdsCertificate(pem))
        return false;
    addedPem_ += pem + '\n';
    addedConfiguration_.reset();
    systemServers_.clear();
    // A server keeps the certificates of its first connection, so later requests need a fresh manager.
    if (auto outdated = managers_.extract(Trust::Added))
        retired_.push_back(std::move(outdated.mapped()));
    return true;
}

Trust Connections::trustFor(const QUrl& url) const {
    const bool added =
        url.scheme() == "https" && !addedPem_.isEmpty() && !systemServers_.contains(url.authority());
    return added ? Trust::Added : Trust::System;
}

void Connections::useSystemTrustFor(const QUrl& url) {
    if (url.scheme() == "https")
        systemServers_.insert(url.authority());
}

QNetworkReply* Connections::send(const HttpRequest& request, Trust trust) {
    QNetworkRequest outgoing{QUrl(request.url)};
    outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    outgoing.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    outgoing.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // HTTP/2 would turn the names of the reply's headers into lower case.
    outgoing.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (trust == Trust::Added)
        outgoing.setSslConfiguration(addedConfiguration());
    for (const auto& [name, value] : request.headers.lines) {
        const QString joined = request.headers.all(name).join(", ");
        // Qt leaves out a header whose value is null rather than empty.
        outgoing.setRawHeader(name.toUtf8(), joined.isEmpty() ? QByteArray("") : joined.toUtf8());
    }

    if (request.method == "GET")
        return manager(trust).get(outgoing);
    auto* body = new OneShotBody(request.body);
    QNetworkReply* reply = manager(trust).sendCustomRequest(outgoing, request.method, body);
    body->setParent(reply);
    return reply;
}

QNetworkAccessManager& Connections::manager(Trust trust) {
    auto& manager = managers_[trust];
    if (!manager) {
        manager = std::make_unique<QNetworkAccessManager>();
        atShutdown({Owner::process(), [] { instance() = {}; }});
    }
    return *manager;
}

const QSslConfiguration& Connections::addedConfiguration() {
    if (!addedConfiguration_) {
        addedConfiguration_ = QSslConfiguration::defaultConfiguration();
        addedConfiguration_->setCaCertificates(QSslCertificate::fromData(addedPem_));
    }
    return *addedConfiguration_;
}

}  // namespace platform
