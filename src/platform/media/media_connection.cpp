/*
 * Connects streams to a media server session and feeds what arrives into a decoder. The connection
 * owns the session; a stream holds both only weakly and so has to check them at each use. `play`
 * needs an open connection, after which packets come in through `onVideo` and `onAudio` and
 * decoded pictures leave through `onPicture`.
 */
#include "platform/media/media_connection.h"

#include <algorithm>
#include <stdexcept>

#include "platform/media/media_decoder.h"
#include "platform/media/rtmp/media_session.h"
#include "platform/modules/plugin.h"

namespace platform {

MediaConnection::MediaConnection() = default;

MediaConnection::~MediaConnection() {
    // The session was given a reference to this connection, so it has to be detached before the
    // connection is gone.
    if (session_)
        session_->detach();
}

void MediaConnection::connect(const QString& address, const QList<Value>& arguments) {
    if (session_)
        session_->detach();
    uri_ = address;
    // The decoder is wanted with the first picture; its libraries load while the server is being asked.
    preloadPlugin("decoder");
    session_ = make<MediaSession>(*this, address, arguments);
}

void MediaConnection::close() {
    // The session is kept after closing, so the byte counts still come from it.
    if (session_)
        session_->close();
}

bool MediaConnection::connected() const {
    return session_ && session_->isConnected();
}

qint64 MediaConnection::bytesIn() const {
    return session_ ? session_->bytesIn() : 0;
}

qint64 MediaConnection::bytesOut() const {
    return session_ ? session_->bytesOut() : 0;
}

MediaStream::MediaStream(const Ptr<MediaConnection>& connection) : connection_(connection) {}

MediaStream::~MediaStream() {
    // The server would otherwise go on sending to a stream that nobody plays.
    if (const Ptr<MediaSession> session = session_.lock())
        session->closeStream(*this);
}

void MediaStream::play(const QString& name) {
    // Whatever played before ends first, even when the check below then throws.
    close();
    const Ptr<MediaConnection> connection = connection_.lock();
    if (!connection || !connection->connected())
        throw std::runtime_error("The stream's media connection is not open");
    connection->session_->play(*this, name);
}

void MediaStream::close() {
    // The server side is closed while the session is still known. The decoder is reset but kept
    // for the next `play`, and a second call finds no session.
    if (const Ptr<MediaSession> session = session_.lock())
        session->closeStream(*this);
    session_.reset();
    streamId_ = 0;
    if (decoder_)
        decoder_->reset();
}

void MediaStream::receiveAudio(bool receive) {
    receiveAudio_ = receive;
    if (const Ptr<MediaSession> session = session_.lock())
        session->receiveAudio(*this);
}

void MediaStream::setVolume(double volume) {
    // Out of range values are clamped, so 1.5 becomes 1. The result is stored because the decoder
    // may not exist yet; `decoder` passes it on later.
    volume_ = std::clamp(volume, 0.0, 1.0);
    if (decoder_)
        decoder_->setVolume(volume_);
}

void MediaStream::onStatus(const QString& code, const QString& level, const QString& description) {
    dispatch(MediaStatusEvent(code, level, description));
}

void MediaStream::onData(const QString& name, const QList<Value>& arguments) {
    dispatch(MediaDataEvent(name, arguments));
}

void MediaStream::onVideo(const QByteArray& body, quint32 timestamp) {
    // Counted even when there is no decoder to take the data.
    videoBytes_ += body.size();
    if (MediaDecoder* decoder = this->decoder())
        decoder->pushVideo(body, timestamp);
}

void MediaStream::onAudio(const QByteArray& body, quint32 timestamp) {
    if (MediaDecoder* decoder = this->decoder())
        decoder->pushAudio(body, timestamp);
}

void MediaStream::onConnectionGone(const Weak<MediaSession>& session) {
    // Compares the identity of the two weak pointers, which works even when the session has
    // already expired and `lock` would give null. News of a session this stream has since left is
    // ignored.
    if (session_.owner_before(session) || session.owner_before(session_))
        return;
    session_.reset();
    streamId_ = 0;
    // Sent last, so that a listener finds the stream already cleared and may call `play` again.
    dispatch(Event::IO_ERROR);
}

void MediaStream::onPicture(QImage picture) {
    publish(std::move(picture));
}

MediaDecoder* MediaStream::decoder() {
    // Made on the first packet and tried only once: if that gives null, later packets are dropped
    // without another attempt. The hardware setting is read at this moment.
    if (!decoderTried_) {
        decoderTried_ = true;
        decoder_ = makeMediaDecoder({this, &MediaStream::onPicture}, hardwareDecoding_);
        if (decoder_)
            decoder_->setVolume(volume_);
    }
    return decoder_.get();
}

}  // namespace platform
