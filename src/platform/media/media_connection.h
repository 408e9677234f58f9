// The client's end of the live-media protocol: one connection to a media server, and the streams that
// play over it. Everything runs on the event thread; only the decoding of pictures and sound lies off it.
#pragma once

#include <memory>

#include <QList>
#include <QString>

#include "platform/base/value.h"
#include "platform/events/event_dispatcher.h"
#include "platform/media/video_surface.h"

namespace platform {

class MediaSession;
class MediaDecoder;

/// The status codes that the client acts on. The server's own reports come through as it words them;
/// the connection words the failures of the transport itself in the same way.
namespace MediaCode {
inline constexpr auto CONNECT_SUCCESS = "NetConnection.Connect.Success";
inline constexpr auto CONNECT_FAILED = "NetConnection.Connect.Failed";
inline constexpr auto CONNECT_CLOSED = "NetConnection.Connect.Closed";
inline constexpr auto CONNECT_REJECTED = "NetConnection.Connect.Rejected";
inline constexpr auto PLAY_START = "NetStream.Play.Start";
inline constexpr auto PLAY_STOP = "NetStream.Play.Stop";
inline constexpr auto PLAY_RESET = "NetStream.Play.Reset";
inline constexpr auto PLAY_NOT_FOUND = "NetStream.Play.StreamNotFound";
inline constexpr auto BUFFER_EMPTY = "NetStream.Buffer.Empty";
inline constexpr auto BUFFER_FULL = "NetStream.Buffer.Full";
}  // namespace MediaCode

/// A status report of a connection or of a stream.
class MediaStatusEvent : public Event {
public:
    static constexpr auto STATUS = "mediaStatus";

    MediaStatusEvent(QString code, QString level, QString description)
        : Event(STATUS),
          code(std::move(code)),
          level(std::move(level)),
          description(std::move(description)) {}

    const QString code;
    const QString level;  ///< "status", "warning" or "error".
    const QString description;
};

/// A data message of a stream, such as "onMetaData": its name, and the values that came after it.
class MediaDataEvent : public Event {
public:
    static constexpr auto DATA = "mediaData";

    MediaDataEvent(QString name, QList<Value> arguments)
        : Event(DATA), name(std::move(name)), arguments(std::move(arguments)) {}

    const QString name;
    const QList<Value> arguments;
};

/// One connection to a media application, such as "rtmp://host:port/live". It dispatches
/// `MediaStatusEvent` for every report: success, failure, rejection, close.
///
/// Whatever the server sends, the worst that can happen is a closed connection: every length read off the
/// wire is bounded, and a message that breaks the rules ends the connection with `CONNECT_CLOSED` (or
/// `CONNECT_FAILED` before it was established).
class MediaConnection : public EventDispatcher {
public:
    MediaConnection();
    ~MediaConnection() override;

    /// Opens the socket, shakes hands and asks to connect, with `arguments` after the command object.
    /// A connection that is already open or opening is closed first, without a report.
    void connect(const QString& address, const QList<Value>& arguments = {});
    /// Hangs up. A connection that was open or opening reports `CONNECT_CLOSED` with the next turn of the
    /// event loop.
    void close();

    bool connected() const;
    /// The address of the last `connect`.
    const QString& uri() const { return uri_; }
    /// Everything read from and written to the socket since the last `connect`.
    qint64 bytesIn() const;
    qint64 bytesOut() const;

private:
    friend class MediaStream;

    QString uri_;
    /// The protocol over the socket of the latest `connect`; each connect makes a new one.
    Ptr<MediaSession> session_;
};

/// A stream played over a connection. It dispatches `MediaStatusEvent` for the server's reports on it,
/// `MediaDataEvent` for its data messages, and `Event::IO_ERROR` when its connection goes away under it.
/// Its decoded pictures are published as a `PictureSource`; its sound plays where the device has an output.
///
/// The stream holds its connection weakly: a stream whose connection is gone is closed.
class MediaStream : public PictureSource {
public:
    explicit MediaStream(const Ptr<MediaConnection>& connection);
    ~MediaStream() override;

    /// Asks the server for the stream of this name. Throws `std::runtime_error` when the request cannot
    /// even be sent, such as on a connection that is not open. A stream that plays already is closed first.
    void play(const QString& name);
    /// Stops playing and lets the server know. The stream may play again.
    void close();

    /// Whether the server should send sound; it is asked again with every `play`.
    void receiveAudio(bool receive);
    /// 0 to 1.
    void setVolume(double volume);
    double volume() const { return volume_; }
    /// Prefer a hardware decoder where the machine has one.
    void setHardwareDecoding(bool preferred) { hardwareDecoding_ = preferred; }
    /// Drops the picture shown; the next decoded one comes as usual.
    void clearPicture() { publish({}); }

    /// All bytes of the messages of this stream, and of its video alone, since it was made.
    qint64 bytesLoaded() const { return bytesLoaded_; }
    qint64 videoBytes() const { return videoBytes_; }

    const Weak<MediaConnection>& connection() const { return connection_; }

private:
    friend class MediaSession;

    // Called by the session for the messages of this stream.
    void onStatus(const QString& code, const QString& level, const QString& description);
    void onData(const QString& name, const QList<Value>& arguments);
    void onVideo(const QByteArray& body, quint32 timestamp);
    void onAudio(const QByteArray& body, quint32 timestamp);
    /// Told by each session that ends; only the session that the stream plays on counts.
    void onConnectionGone(const Weak<MediaSession>& session);
    void onPicture(QImage picture);
    /// Made with the first picture or sound; null when the decoder cannot be had.
    MediaDecoder* decoder();

    Weak<MediaConnection> connection_;
    /// The session that the stream plays on, from `play` until it is closed.
    Weak<MediaSession> session_;
    quint32 streamId_ = 0;  ///< The server's id of the stream while it plays; 0 when it does not.
    QString name_;
    bool receiveAudio_ = true;
    bool hardwareDecoding_ = false;
    double volume_ = 1;
    qint64 bytesLoaded_ = 0;
    qint64 videoBytes_ = 0;
    std::unique_ptr<MediaDecoder> decoder_;
    bool decoderTried_ = false;
};

}  // namespace platform
