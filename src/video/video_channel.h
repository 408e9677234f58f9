// A display node that plays one live stream of a media server over a shared connection.
#pragma once

#include "core/session/c_event.h"
#include "platform/display/container.h"
#include "platform/media/media_connection.h"
#include "platform/time/timer.h"
#include "video/connection.h"

namespace video {

/// Binds itself to a connection and listens for its events for as long as the channel lives. It makes and
/// drops the stream, answers the stream's data messages and counts its bytes; what it does with the
/// connection's and the stream's reports is the business of the derived channel.
class VideoChannel : public Container {
public:
    explicit VideoChannel(Ptr<Connection> con);

    const Ptr<Connection>& con() const { return con_; }
    /// Moves the channel to another connection. Null is ignored.
    void setCon(Ptr<Connection> con);
    /// The connection's own fields.
    const QString& server() const { return con_->server; }
    void setServer(const QString& server) { con_->server = server; }
    const QString& session() const { return con_->session; }
    void setSession(const QString& session) { con_->session = session; }

    /// The channel id of the remote stream.
    const QString& url() const { return url_; }
    void setUrl(QString url) { url_ = std::move(url); }
    /// The size of the video surface that comes with the first stream: 300 x 400 until set.
    void setSize(int width, int height) { videoSize_ = {width, height}; }

    virtual void start() {}
    /// Drops the stream. The connection and its listener stay.
    virtual void stop();
    void destroy() { stop(); }

    /// All bytes that the stream received; -1 without a stream.
    qint64 getByteCount() const;
    /// The video bytes alone; -1 without a stream or while the connection is down.
    qint64 getVideoByteCount() const;
    qint64 getBytes() const { return getByteCount(); }

protected:
    void init() override;

    /// Makes a stream on the connection's transport, with the channel's listeners on it.
    void makeStream();
    /// Takes the listeners off the stream, closes it and drops it.
    void dropStream();
    /// The name under which the server knows the stream of `url`.
    QString streamName() const;
    /// Makes the stream once there is a channel id to play. Kept for channels that play as soon as they
    /// are told what; no event is wired to it.
    void onUrlReady() {
        if (!url_.isEmpty() && !stream_)
            makeStream();
    }

    virtual void onConnectionEvent(const CEvent& /*event*/) {}
    virtual void onStreamStatus(const MediaStatusEvent& /*report*/) {}
    virtual void onStreamError() {}
    /// Writes the stream's description to the log.
    virtual void onMetaData(const Value& data);

    Ptr<MediaStream> stream_;
    QSize videoSize_{300, 400};
    bool isMuted_ = true;
    /// One timer for whatever the channel waits for, one thing at a time.
    Timer timer_;

private:
    void listenToCon();
    void onData(const MediaDataEvent& message);

    Ptr<Connection> con_;
    QString url_;
    /// The stream carries the channel's listeners.
    bool listening_ = false;
};

}  // namespace video
