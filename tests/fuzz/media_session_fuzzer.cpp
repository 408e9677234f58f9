// The whole client side of a media connection: the session, its chunk reader, its handling of every kind
// of message, and two streams that ask to play. A server on loopback shakes hands as it should, since the
// fuzzer could never echo the client's random bytes, then sends the input and hangs up.
//
// What the harness does when a stream reports makes the lifetimes go wrong where they can: a code that
// ends in "!" closes the connection, one in "~" drops the stream, one in "^" plays it again.

#include <QCoreApplication>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include "fuzzing.h"
#include "platform/base/event_loop.h"
#include "platform/base/log.h"
#include "platform/media/media_connection.h"
#include "platform/window/application.h"

using namespace platform;

namespace {

constexpr qsizetype HANDSHAKE_BYTES = 1536;
constexpr Millis PATIENCE = 10s;

QTcpServer& server() {
    static QTcpServer* listening = [] {
        auto* server = new QTcpServer(QCoreApplication::instance());
        fuzzing::require(server->listen(QHostAddress::LocalHost), "the server listens on loopback");
        return server;
    }();
    return *listening;
}

/// One connection and its streams, from the client's first byte to the server's hang-up.
class Run {
public:
    explicit Run(QByteArray input) : input_(std::move(input)) {
        connection_->on(MediaStatusEvent::STATUS, owner_,
                        [this](Event& event) { onConnectionStatus(event); });
        connection_->connect(QString("rtmp://127.0.0.1:%1/live").arg(server().serverPort()));
    }

    void play() {
        wait("the client connects", [] { return server().hasPendingConnections(); });
        peer_.reset(server().nextPendingConnection());
        QByteArray hello;
        wait("the client says hello", [&] {
            hello += peer_->readAll();
            return hello.size() >= 1 + HANDSHAKE_BYTES;
        });
        peer_->write('\x03' + QByteArray(HANDSHAKE_BYTES, 'S') + hello.mid(1, HANDSHAKE_BYTES) + input_);
        peer_->disconnectFromHost();
        wait("the client hears the hang-up", [&] {
            peer_->readAll();
            return ended_;
        });
        // What the end of the session posted: the reports of the streams.
        QCoreApplication::processEvents();
        streams_.clear();
        connection_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    static void wait(const char* what, const std::function<bool()>& condition) {
        fuzzing::require(Application::runUntil(condition, PATIENCE), what);
    }

    void onConnectionStatus(Event& event) {
        const QString& code = static_cast<MediaStatusEvent&>(event).code;
        // The server's own reports come through as it words them, so a success may come before the session
        // is connected; the client's callers then find that they cannot play yet.
        if (code == MediaCode::CONNECT_SUCCESS && streams_.empty() && connection_->connected()) {
            for (const QString name : {"a", "b"})
                streams_.push_back(stream(name));
        } else if (code == MediaCode::CONNECT_CLOSED || code == MediaCode::CONNECT_FAILED) {
            ended_ = true;
        }
    }

    Ptr<MediaStream> stream(const QString& name) {
        auto stream = make<MediaStream>(connection_);
        const Weak<MediaStream> weak = stream;
        stream->on(MediaStatusEvent::STATUS, owner_, [this, weak, name](Event& event) {
            onStreamStatus(weak.lock(), name, static_cast<MediaStatusEvent&>(event).code);
        });
        stream->on(Event::IO_ERROR, owner_, [this, name] {
            fuzzing::require(!std::exchange(toldGone_[name], true),
                             "a stream hears once that its connection went");
        });
        stream->play(name);
        return stream;
    }

    void onStreamStatus(const Ptr<MediaStream>& stream, const QString& name, const QString& code) {
        if (!stream)
            return;
        if (code.endsWith(u'!'))
            connection_->close();
        else if (code.endsWith(u'~'))
            std::erase(streams_, stream);
        else if (code.endsWith(u'^') && connection_->connected())
            stream->play(name);
    }

    const QByteArray input_;
    const Ptr<Object> owner_ = make<Object>();
    Ptr<MediaConnection> connection_ = make<MediaConnection>();
    std::vector<Ptr<MediaStream>> streams_;
    std::unique_ptr<QTcpSocket> peer_;
    std::map<QString, bool> toldGone_;
    bool ended_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication* application = new QCoreApplication(*argc, *argv);
    // As at the end of the client's main: the application goes before the static objects, and takes the
    // work that waits for its end with it.
    atShutdown({Owner::process(), [] {}});
    std::atexit([] { delete application; });
    setLogSink([](const QString&) {});
    setFaultObserver([](const QString& fault) {
        std::fprintf(stderr, "A handler threw: %s\n", qPrintable(fault));
        std::abort();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Run(fuzzing::bytes(data, size)).play();
    return 0;
}
