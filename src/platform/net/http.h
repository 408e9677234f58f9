// HTTP requests. Certificates are always verified, no cookie is kept, and HTTPS never redirects to HTTP.
#pragma once

#include <optional>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/base/callback.h"
#include "platform/base/value.h"
#include "platform/time/clock.h"

namespace platform {

/// Header lines in their order. Names match in any letter case, and a name may occur several times.
struct HttpHeaders {
    QList<std::pair<QString, QString>> lines;

    void add(const QString& name, const QString& value) { lines.append({name, value}); }
    std::optional<QString> first(const QString& name) const;
    QStringList all(const QString& name) const;
};

struct HttpRequest {
    static HttpRequest get(const QString& url);
    /// A POST whose body is the form encoding of the record `fields`; an absent value gives an empty body.
    static HttpRequest post(const QString& url, const Value& fields = {});

    QByteArray method;
    /// Only http and https addresses are fetched; any other ends as a transport error.
    QString url;
    HttpHeaders headers;
    QByteArray body;
    /// A longer reply ends as a transport error.
    qint64 maxReplyBytes = 8 << 20;
};

struct HttpResponse {
    /// 0 when no reply arrived.
    int status = 0;
    HttpHeaders headers;
    /// Stays empty when the body is streamed.
    QByteArray body;
    /// Describes a transport failure or a status of 400 and above; empty on success. It is safe to log and
    /// to show: it never holds the query, the fragment or the user part of an address.
    QString error;

    /// Whether a reply arrived whole, whatever its status: a service may explain a refusal in the body.
    bool complete = false;

    bool ok() const { return error.isEmpty(); }
    QString text() const { return QString::fromUtf8(body); }
};

/// The stages of a streamed reply, called in this order.
struct HttpStream {
    /// The final status and headers, before any of the body. Not called when no reply arrives.
    Callback<const HttpResponse&> head;
    /// The next bytes, the count received so far, and the count announced (-1 if none was).
    Callback<const QByteArray&, qint64, qint64> data;
    /// Exactly once, unless the call is cancelled. A body that was cut off is an error.
    Callback<const HttpResponse&> end;
};

/// A handle on a request under way. The request runs to its end even when the handle is dropped or the
/// callbacks' owner is gone.
class HttpCall {
public:
    /// Closes the transfer; no callback follows. It may be called from within one.
    void cancel();
    bool isRunning() const;

private:
    friend class Http;
    class Transfer;
    Weak<Transfer> transfer_;
};

/// Callbacks always come later, never from within the call that sends the request. A request on which no
/// byte comes or goes for the idle limit ends as a transport error, as on a device whose connection has died;
/// one that keeps moving is never cut, however long it takes. Callers need no timer of their own.
class Http {
public:
    static HttpCall fetch(const HttpRequest& request, Callback<const HttpResponse&> done);
    static HttpCall stream(const HttpRequest& request, HttpStream stream);

    /// Loads the TLS library on another thread, so that the first request need not.
    static void warmUp();

    /// Trusts the certificates in `pem` besides the system's; false when it holds none.
    static bool trustCertificates(const QByteArray& pem);

    static constexpr Millis DEFAULT_IDLE_LIMIT = 60s;
    /// For the requests sent from now on. Only tests and the driver shorten it, so as not to wait a minute
    /// for a server that never answers.
    static void setIdleLimit(Millis limit);
};

}  // namespace platform
