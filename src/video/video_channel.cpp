/*
 * Ties a channel to a shared connection and manages the one stream that it plays. `init` puts the
 * listener on the connection, and `setCon` moves it to another one. `makeStream` and `dropStream`
 * work as a pair: the first attaches the channel's listeners, the second removes them before it
 * closes the stream.
 */
#include "video/video_channel.h"

#include "core/log/cut_for_log.h"
#include "core/log/logger.h"
#include "video/video_config.h"
#include "video/video_events.h"

namespace video {
namespace {

/// " | name : value" for each field of a data message's record.
QString describe(const Value& record) {
    QString text;
    for (const auto& [name, value] : record.fields())
        text += " | " + name + " : " + value.toText();
    return text;
}

}  // namespace

VideoChannel::VideoChannel(Ptr<Connection> con) : con_(std::move(con)) {
    // Tests the member, because the parameter has already been moved from.
    if (!con_)
        throw std::invalid_argument("A video channel needs a connection");
}

void VideoChannel::init() {
    Container::init();
    Logger::ttrace("VC change con set: " + con_->name);
    Logger::ttrace("VC init:" + con_->name);
    listenToCon();
}

void VideoChannel::setCon(Ptr<Connection> con) {
    if (!con)
        return;
    // A reference into the old connection, so it may be used only until `con_` is replaced below.
    const QString& former = con_->name;
    Logger::ttrace("VC " + former + " change con from " + former + " to: " + con->name);
    // Only the listener moves. A stream made earlier stays on the former connection's transport
    // until it is dropped.
    con_->off(this);
    con_ = std::move(con);
    listenToCon();
}

void VideoChannel::listenToCon() {
    con_->on(VideoEvents::CONNECTION_EVENT, this, &VideoChannel::onConnectionEvent);
}

void VideoChannel::stop() {
    timer_.stop();
    dropStream();
}

qint64 VideoChannel::getByteCount() const {
    return stream_ ? stream_->bytesLoaded() : -1;
}

qint64 VideoChannel::getVideoByteCount() const {
    return stream_ && con_->connected() ? stream_->videoBytes() : -1;
}

// Overwrites `stream_` without closing what it held, so callers first make sure that it is null.
void VideoChannel::makeStream() {
    stream_ = make<MediaStream>(con_->nc());
    stream_->on(MediaStatusEvent::STATUS, this, &VideoChannel::onStreamStatus);
    stream_->on(MediaDataEvent::DATA, this, &VideoChannel::onData);
    stream_->on(Event::IO_ERROR, this, &VideoChannel::onStreamError);
    listening_ = true;
}

void VideoChannel::dropStream() {
    // Emptied first, so a second call finds null and returns.
    const auto stream = std::exchange(stream_, nullptr);
    if (!stream)
        return;
    if (std::exchange(listening_, false))
        stream->off(Owner(this));
    stream->close();
}

QString VideoChannel::streamName() const {
    // A `url_` of "42" gives "rtmp/42.mp4".
    return "rtmp/" + url_ + VideoConfig::VIDEO_EXTENSION;
}

void VideoChannel::onData(const MediaDataEvent& message) {
    const Value first = message.arguments.value(0);
    if (message.name == "onMetaData")
        onMetaData(first);
    else if (message.name == "onFI")
        Logger::ttrace("onFI: " + cutForLog(describe(first)));
    else if (message.name == "onPlayStatus")
        Logger::ttrace("onPlayStatus " + cutForLog(first["code"].toText()));
}

void VideoChannel::onMetaData(const Value& data) {
    Logger::ttrace("Metadata: " + cutForLog(describe(data)));
}

}  // namespace video
