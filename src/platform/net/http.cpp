/*
 * Runs each HTTP request as a transfer that keeps itself alive from its start to its end, while
 * the caller's handle refers to it only weakly. A posted task starts the transfer, `Connections`
 * supplies the reply, and from then on the reply's signals drive everything. A redirect or a
 * refused certificate swaps the reply for a new one, while the request and the response stay with
 * the transfer. Outcomes go through `end`, which stops the transfer before it reports; `cancel`
 * alone stops it without a word.
 */
#include "platform/net/http.h"

#include <QNetworkReply>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include "platform/base/event_loop.h"
#include "platform/base/log.h"
#include "platform/net/connections.h"
#include "platform/net/url.h"

namespace platform {
namespace {

constexpr int MAX_REDIRECTS = 10;

// Read whenever a reply is sent, so a transfer under way picks up a change at its next redirect or
// second try.
Millis idleLimit = Http::DEFAULT_IDLE_LIMIT;

/// Qt's own descriptions are not used, because they may quote the whole address.
QString describe(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return "The server refused the connection";
    case QNetworkReply::HostNotFoundError:
        return "The server was not found";
    case QNetworkReply::TimeoutError:
        return "The server did not answer in time";
    case QNetworkReply::SslHandshakeFailedError:
        return "No secure connection could be made";
    // With a body that cannot be rewound, Qt reports a dropped connection as a failure to send the
    // content again. For the user both are the same event.
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError:
        return "The connection was cut off";
    default:
        return QString("Network error %1").arg(static_cast<int>(error));
    }
}

// Gives 0 until a status line has arrived, because the missing attribute converts to 0.
// `onProgress` relies on that.
int statusOf(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// A reply with two cookies holds one raw pair with the value "a=1\nb=2"; it becomes two lines of
// the same name here.
HttpHeaders headersOf(const QNetworkReply& reply) {
    HttpHeaders headers;
    for (const auto& [name, values] : reply.rawHeaderPairs()) {
        // Qt joins several Set-Cookie lines with line breaks.
        for (const QByteArray& value : values.split('\n'))
            headers.add(QString::fromLatin1(name), QString::fromUtf8(value));
    }
    return headers;
}

// Statuses such as 300 and 304, and a 302 without a Location, do not count: they reach the caller
// as ordinary replies.
bool isRedirect(const QNetworkReply& reply) {
    return QList{301, 302, 303, 307, 308}.contains(statusOf(reply)) && reply.hasRawHeader("Location");
}

/// A line break would let a value smuggle in headers of its own.
bool hasLineBreak(const HttpHeaders& headers) {
    return std::ranges::any_of(headers.lines, [](const auto& line) {
        const QString text = line.first + line.second;
        return text.contains('\r') || text.contains('\n');
    });
}

void removeHeader(HttpHeaders& headers, const QString& name) {
    // `compare` gives 0 for equal names, hence the negation.
    headers.lines.removeIf([&](const auto& line) { return !line.first.compare(name, Qt::CaseInsensitive); });
}

}  // namespace

/// One request, from its start through its redirects to its end.
class HttpCall::Transfer : public Object {
public:
    // Collect gathers the body in the response for `end`; Stream hands on each piece and keeps
    // none.
    enum class Body { Collect, Stream };

    Transfer(HttpRequest request, HttpStream stream, Body body)
        : request_(std::move(request)), stream_(std::move(stream)), body_(body) {}

    // The reference to itself doubles as the running flag: `init` sets it and `cancel` clears it.
    bool isRunning() const { return self_ != nullptr; }

    // A second call does nothing, since the reply and the reference are already gone by then.
    void cancel() {
        dropReply();
        self_.reset();
    }

private:
    void init() override {
        self_ = share(this);
        atShutdown({this, &Transfer::cancel});
        // Starting from the event loop keeps even an immediate failure, such as a bad address,
        // from calling back before the caller has its handle.
        postToEventLoop({this, &Transfer::start});
    }

    void start() {
        // The call may have been cancelled between `init` and this posted task.
        if (!isRunning())
            return;
        if (!isWebAddress(request_.url))
            return end("Only http and https addresses can be fetched");
        if (hasLineBreak(request_.headers))
            return end("A request header is malformed");
        send(Connections::instance().trustFor(request_.url));
    }

    // Serves the first try, the second try with other certificates and each redirect. The previous
    // reply is dropped first, so that its late signals cannot be taken for those of the new one.
    void send(Trust trust) {
        dropReply();
        trust_ = trust;
        reply_ = Connections::instance().send(request_, trust);
        listen(reply_.data(), &QNetworkReply::sslErrors, &Transfer::onUntrusted);
        listen(reply_.data(), &QNetworkReply::metaDataChanged, &Transfer::onProgress);
        listen(reply_.data(), &QNetworkReply::readyRead, &Transfer::onProgress);
        listen(reply_.data(), &QNetworkReply::uploadProgress, &Transfer::onAlive);
        listen(reply_.data(), &QNetworkReply::finished, &Transfer::onFinished);
        watchForSilence();
    }

    template <class Sender, class Signal>
    void listen(Sender* sender, Signal signal, void (Transfer::*handler)()) {
        // The sender is also the context of the connection. `dropReply` counts on this when it
        // disconnects the reply from itself, which removes all of the reply's handlers in one
        // call.
        QObject::connect(sender, signal, sender,
                         [callback = Callback<>(this, handler)] { guarded(callback); });
    }

    /// Nothing else would end a request to a server that took it and then went quiet: the connection stays
    /// open. The watch belongs to the reply, so a redirect or a second try starts a new one.
    void watchForSilence() {
        // As a child the timer is deleted with its reply, and the QPointer then turns null by
        // itself.
        silence_ = new QTimer(reply_);
        silence_->setSingleShot(true);
        silence_->setInterval(idleLimit);
        listen(silence_.data(), &QTimer::timeout, &Transfer::onSilence);
        silence_->start();
    }

    /// Bytes went out or came in.
    void onAlive() {
        // Starting a running timer sets it back to the full interval: with a limit of 60 s, a byte
        // every 50 s keeps the request going indefinitely.
        if (silence_)
            silence_->start();
    }

    void onSilence() { end(describe(QNetworkReply::TimeoutError)); }

    void dropReply() {
        if (silence_)
            silence_->stop();
        if (QNetworkReply* reply = std::exchange(reply_, nullptr)) {
            // `abort` makes the reply emit `finished`. Without this line that signal would come
            // back to the transfer, which may by then be working with another reply.
            QObject::disconnect(reply, nullptr, reply, nullptr);
            // Not at once: this may run inside one of the reply's own signals.
            postTo(reply, [reply] {
                if (reply->error() == QNetworkReply::NoError)
                    reply->abort();
                reply->deleteLater();
            });
        }
    }

    void onUntrusted() {
        // The added certificates are tried at most once per address, and a failure with the
        // system's is final, so the two tries cannot alternate forever.
        if (trust_ == Trust::System)
            return end("The server's certificate is not trusted");
        // The handshake has failed, so nothing of the request has gone out yet.
        send(Trust::System);
    }

    // Handles new headers and new body bytes alike, and `onFinished` calls it once more for what
    // is left. It must therefore cope with being called at any stage of the reply.
    void onProgress() {
        onAlive();
        // 0 means that no status has come yet, and the 1xx replies are interim; the final head is
        // still to follow.
        if (!reply_ || statusOf(*reply_) < 200)
            return;
        // Noted only once the server has answered, so that later requests to it skip the try with
        // the added certificates.
        if (trust_ == Trust::System)
            Connections::instance().useSystemTrustFor(request_.url);
        if (isRedirect(*reply_))
            return followRedirect();
        // Redirects have returned above without touching `response_`, so 0 means that the head of
        // the final reply is still due. This keeps `head` to a single call.
        if (response_.status == 0)
            takeHead();
        // The `head` callback may have cancelled the call, and then there is no reply to read
        // from.
        if (isRunning())
            takeBody();
    }

    void takeHead() {
        response_.status = statusOf(*reply_);
        response_.headers = headersOf(*reply_);
        if (response_.status >= 400)
            response_.error =
                withAddress(QString("The server answered with status %1").arg(response_.status));

        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        // These replies may state a length although no body follows. If a HEAD reply's length of
        // 5000 were taken over, `onFinished` would compare it with 0 received bytes and report a
        // cut connection.
        const bool hasBody = response_.status != 204 && response_.status != 304 && request_.method != "HEAD";
        // The length of a compressed body says nothing about the bytes that come out of it.
        if (hasBody && length.isValid() && !reply_->hasRawHeader("Content-Encoding"))
            announced_ = length.toLongLong();
        guarded([&] { stream_.head(response_); });
    }

    void takeBody() {
        constexpr qint64 PIECE_BYTES = 256 << 10;
        // Checked for each piece, because the `data` callback may cancel the call and so clear
        // `reply_`.
        while (isRunning()) {
            const QByteArray bytes = reply_->bytesAvailable() > 0 ? reply_->read(PIECE_BYTES) : QByteArray();
            received_ += bytes.size();
            // The announced length counts as well, and the test precedes the return for an empty
            // read. With the default limit of 8388608 bytes, a reply announcing 9000000 is refused
            // before any of its body is handed on; one of exactly the limit passes.
            if (std::max(received_, announced_) > request_.maxReplyBytes)
                return end("The reply is too long");
            if (bytes.isEmpty())
                return;
            if (body_ == Body::Collect)
                response_.body += bytes;
            else
                guarded([&] { stream_.data(bytes, received_, announced_); });
        }
    }

    void onFinished() {
        // `onProgress` may end the transfer or send a new request. `reply_` is then null or
        // another reply, and this one must no longer be judged.
        const QNetworkReply* finished = reply_;
        onProgress();
        if (reply_ != finished)
            return;
        // Qt numbers the failures of the transport itself below 100, and those of the status above.
        const QNetworkReply::NetworkError error = reply_->error();
        // A 404 makes Qt report error 203, yet the reply did arrive: with a status of 400 or
        // above, only errors below 100 count as failures of the transport.
        const bool transportFailed =
            error != QNetworkReply::NoError && (error < 100 || response_.status < 400);
        // Without an announced length the comparison is with -1 and holds. With 1000 announced and
        // 600 received the reply is incomplete, and is reported below as cut off.
        response_.complete = !transportFailed && response_.status != 0 && received_ >= announced_;
        // From 400 upwards the message set by `takeHead` stays, even if the body broke off;
        // `complete` then tells the difference.
        if (response_.status < 400 && transportFailed)
            end(describe(error));
        else if (response_.status < 400 && !response_.complete)
            end(describe(QNetworkReply::RemoteHostClosedError));
        else
            end();
    }

    void followRedirect() {
        const QUrl from(request_.url);
        const QUrl to = from.resolved(QUrl::fromEncoded(reply_->rawHeader("Location")));
        // Ten redirects are followed; the eleventh ends the transfer.
        if (++redirects_ > MAX_REDIRECTS)
            return end("Too many redirects");
        // Moving from http up to https is allowed, the way down is not.
        if (!isWebAddress(to.toString()) || (from.scheme() == "https" && to.scheme() != "https"))
            return end("An unsafe redirect was refused");

        // After 301, 302 and 303 the new address is fetched with a plain GET; 307 and 308 repeat
        // the method and the body.
        if (statusOf(*reply_) < 307) {
            request_.method = "GET";
            request_.body.clear();
            removeHeader(request_.headers, "Content-Type");
        }
        // Credentials meant for one server must not reach another. `port` gives -1 where the
        // address names none, so going from "host" to "host:443" also counts as a change.
        if (to.host() != from.host() || to.port() != from.port()) {
            removeHeader(request_.headers, "Cookie");
            removeHeader(request_.headers, "Authorization");
        }
        request_.url = to.toString(QUrl::FullyEncoded);
        // The new address may belong to another server, so the certificates are chosen afresh.
        send(Connections::instance().trustFor(to));
    }

    QString withAddress(const QString& failure) const { return failure + ": " + addressForLog(request_.url); }

    // Without a failure text, an error that `takeHead` has set for the status stays. Cancelling
    // comes first, so `isRunning` is already false when the callback asks.
    void end(const QString& failure = {}) {
        if (!failure.isEmpty())
            response_.error = withAddress(failure);
        cancel();
        stream_.end(response_);
    }

    HttpRequest request_;
    HttpStream stream_;
    Body body_;
    /// Nobody else holds a transfer, so it holds itself while it runs.
    Ptr<Transfer> self_;
    QPointer<QNetworkReply> reply_;
    /// Runs while the reply is silent; a child of the reply.
    QPointer<QTimer> silence_;
    Trust trust_ = Trust::System;
    int redirects_ = 0;
    HttpResponse response_;
    qint64 received_ = 0;
    // -1 while no usable length is known.
    qint64 announced_ = -1;
};

std::optional<QString> HttpHeaders::first(const QString& name) const {
    const QStringList values = all(name);
    return values.isEmpty() ? std::nullopt : std::optional(values.first());
}

// An absent header gives an empty list, one with an empty value a list of one empty text; `first`
// can thus tell the two apart.
QStringList HttpHeaders::all(const QString& name) const {
    QStringList values;
    for (const auto& [lineName, value] : lines) {
        if (lineName.compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    }
    return values;
}

HttpRequest HttpRequest::get(const QString& url) {
    return {.method = "GET", .url = url};
}

HttpRequest HttpRequest::post(const QString& url, const Value& fields) {
    HttpRequest request{.method = "POST", .url = url, .body = formEncode(fields)};
    request.headers.add("Content-Type", "application/x-www-form-urlencoded");
    return request;
}

void HttpCall::cancel() {
    // The locked pointer holds the transfer while it gives up its reference to itself. A handle
    // whose transfer is gone does nothing.
    if (const auto transfer = transfer_.lock())
        transfer->cancel();
}

bool HttpCall::isRunning() const {
    const auto transfer = transfer_.lock();
    return transfer && transfer->isRunning();
}

HttpCall Http::fetch(const HttpRequest& request, Callback<const HttpResponse&> done) {
    using Transfer = HttpCall::Transfer;
    HttpCall call;
    call.transfer_ = make<Transfer>(request, HttpStream{.end = std::move(done)}, Transfer::Body::Collect);
    return call;
}

HttpCall Http::stream(const HttpRequest& request, HttpStream stream) {
    using Transfer = HttpCall::Transfer;
    HttpCall call;
    call.transfer_ = make<Transfer>(request, std::move(stream), Transfer::Body::Stream);
    return call;
}

void Http::warmUp() {
    // The result is thrown away; asking for it is what makes Qt set up its TLS support.
    QThreadPool::globalInstance()->start([] { QSslConfiguration::defaultConfiguration(); });
}

bool Http::trustCertificates(const QByteArray& pem) {
    return Connections::instance().addCertificates(pem);
}

void Http::setIdleLimit(Millis limit) {
    idleLimit = limit;
}

}  // namespace platform
