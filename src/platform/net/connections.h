// The connections behind `Http` and the certificates that they trust. Private to the platform: only the web
// view looks in from outside this folder, to trust what requests trust.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QSet>
#include <QSslConfiguration>

#include "platform/net/http.h"

namespace platform {

/// Whose certificates a connection accepts. Qt reads the system's only as it needs them, unless further
/// ones are mixed in: then it parses them all, which would hold up the first request. So the two kinds
/// have separate connections, and a server that the added ones do not vouch for is tried with the system's.
enum class Trust { Added, System };

class Connections {
public:
    /// Costs nothing: no network or TLS code runs before the first `send`.
    static Connections& instance();

    bool addCertificates(const QByteArray& pem);
    /// What `addCertificates` was given, as PEM.
    const QByteArray& addedCertificates() const { return addedPem_; }
    /// The certificates to try first for that server.
    Trust trustFor(const QUrl& url) const;
    void useSystemTrustFor(const QUrl& url);

    /// Sends the request once, without cookies of its own and without following a redirect.
    QNetworkReply* send(const HttpRequest& request, Trust trust);

private:
    QNetworkAccessManager& manager(Trust trust);
    const QSslConfiguration& addedConfiguration();

    QByteArray addedPem_;
    std::optional<QSslConfiguration> addedConfiguration_;
    QSet<QString> systemServers_;
    std::map<Trust, std::unique_ptr<QNetworkAccessManager>> managers_;
    /// Kept for the requests that they still carry.
    std::vector<std::unique_ptr<QNetworkAccessManager>> retired_;
};

}  // namespace platform
