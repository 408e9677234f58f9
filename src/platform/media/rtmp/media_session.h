// One socket's worth of the live-media protocol: the handshake, the chunk streams, the connect request and
// the streams that play over it. Private to the media connection.
#pragma once

#include <map>

#include <QPointer>

#include "platform/media/media_connection.h"
#include "platform/media/rtmp/chunks.h"
#include "platform/time/timer.h"

class QTcpSocket;

namespace platform {

/// Made by each `MediaConnection::connect` and dropped by the next; once it has ended it stays ended, only
/// its byte counts are still read.
///
/// Every call out of here (a report, a stream's event) may drop the connection, a stream, or this very
/// session. So each way in holds this session and its connection, and after each call out it looks whether
/// it is still running before it goes on.
class MediaSession : public Object {
public:
    /// How long the socket, the handshake and the connect request may take together.
    static constexpr Millis CONNECT_TIMEOUT = 10s;

    MediaSession(MediaConnection& connection, QString address, QList<Value> arguments)
        : connection_(&connection), address_(std::move(address)), arguments_(std::move(arguments)) {}
    ~MediaSession() override;

    bool isConnected() const { return state_ == State::Connected; }
    bool isRunning() const { return state_ != State::Ended; }
    qint64 bytesIn() const { return bytesIn_; }
    qint64 bytesOut() const { return bytesOut_; }

    /// Hangs up and reports `CONNECT_CLOSED` with the next turn.
    void close();
    /// Hangs up without a word to the connection, which is going or starting anew.
    void detach();

    /// Throws `std::runtime_error` when the session is not connected.
    void play(MediaStream& stream, const QString& name);
    void closeStream(MediaStream& stream);
    void receiveAudio(const MediaStream& stream);

private:
    /// The handshake has two steps: the server's greeting, and then its echo of the client's.
    enum class State { Opening, Greeting, Echo, Connecting, Connected, Ended };

    void init() override;
    void listen();
    void onSocketConnected();
    void onReadable();
    void onHangUp();
    void onSocketError();
    void onTimeout();

    void take(QByteArrayView bytes);
    void shakeHands();
    void sendConnect();
    void drain();
    void handle(const rtmp::Message& message);
    void onUserControl(const QByteArray& body);
    void onCommand(const rtmp::Message& message, qsizetype skip);
    void onData(MediaStream& stream, const rtmp::Message& message, qsizetype skip);
    void onConnectReply(bool accepted, const Value& info);
    void onCreateStreamReply(double transaction, bool accepted, const QList<Value>& values);
    void acknowledge();

    void writeRaw(const QByteArray& bytes);
    void answerPromptly();
    void send(quint32 chunkStreamId, const rtmp::Message& message);
    void sendCommand(quint32 streamId, const QList<Value>& values);
    void sendControl(quint8 type, const QByteArray& body);
    void sendUserControl(quint16 event, const QByteArray& data);

    Ptr<MediaStream> streamWithId(quint32 id) const;
    bool owns(const MediaStream& stream) const;
    void fail(const QString& reason);
    void end();
    void releaseStreams();
    void dropSocket();
    void report(const QString& code, const QString& level, const QString& description);

    MediaConnection* connection_;
    const QString address_;
    const QList<Value> arguments_;
    QString application_;
    State state_ = State::Opening;
    QPointer<QTcpSocket> socket_;
    Timer timeout_;

    QByteArray handshake_;
    QByteArray challenge_;
    rtmp::ChunkReader reader_;
    rtmp::ChunkWriter writer_;

    qint64 bytesIn_ = 0;
    qint64 bytesOut_ = 0;
    quint32 ackWindow_ = 0;
    qint64 acknowledged_ = 0;
    quint32 peerWindow_ = 0;

    double nextTransaction_ = 2;
    /// Streams asked for, by transaction; a stream closed before the answer leaves an empty entry.
    std::map<double, Weak<MediaStream>> creating_;
    std::map<quint32, Weak<MediaStream>> streams_;
};

}  // namespace platform
