#include "video/video_channel_in1.h"

#include "core/log/logger.h"
#include "video/video_events.h"

namespace video {
namespace {

/// How long the channel waits before it asks again for a stream that the server did not have.
constexpr Millis RETRY_DELAY = 5s;

QString yesNo(bool value) {
    return value ? "true" : "false";
}

}  // namespace

void VideoChannelIn1::start() {
    if (isPlay_)
        return;
    isPlay_ = true;
    Logger::ttrace("start VC: " + className());
    if (con()->connected())
        playStream();
    else
        con()->start();
}

void VideoChannelIn1::stop() {
    isPlay_ = false;
    VideoChannel::stop();
}

void VideoChannelIn1::switchAudio(bool doMute) {
    Logger::ttrace("VCin switchAudio mute: " + yesNo(doMute));
    if (stream_)
        stream_->receiveAudio(!doMute);
    isMuted_ = doMute;
}

void VideoChannelIn1::setVolume(double volume) {
    soundLevel_ = volume;
    if (stream_)
        stream_->setVolume(volume);
}

void VideoChannelIn1::clear() {
    if (surface_)
        surface_->clear();
}

void VideoChannelIn1::clearVideo() {
    if (stream_)
        stream_->close();
    clear();
    isPlayed_ = false;
}

void VideoChannelIn1::hideVideo() {
    removeChild(surface_);
}

void VideoChannelIn1::showVideo() {
    if (surface_)
        addChild(surface_);
}

void VideoChannelIn1::onConnectionEvent(const CEvent& event) {
    // A close needs nothing: the connection reconnects by itself, and its success brings the play back.
    if (event.message["type"].toText() != VideoEvents::CONNECTION_CONNECTED)
        return;
    if (isPlay_ && !url().isEmpty() && url() != "0")
        playStream();
}

void VideoChannelIn1::playStream() {
    const bool connected = con()->connected();
    Logger::ttrace("playStream " + className() + " " + yesNo(connected) + " : " +
                   QString::number(Clock::now().count()));
    if (!connected)
        return;
    // A stream belongs to the transport on which it was made; after the connection changed, it plays no more.
    if (stream_ && stream_->connection().lock() != con()->nc())
        dropStream();
    if (!stream_)
        makeStream();
    timer_.stop();
    showStream();
    Logger::ttrace("play: " + url());
    if (isPlay_ && !requestPlay())
        return;
    stream_->setVolume(VideoConfig::sndLevelIn);
}

bool VideoChannelIn1::requestPlay() {
    restarting_ = false;
    try {
        stream_->setHardwareDecoding(true);
        // Asked with the play itself, so that a muted stream brings no sound at all.
        stream_->receiveAudio(!isMuted_);
        stream_->play(streamName());
    } catch (const std::exception& error) {
        playFailed(error);
        return false;
    }
    failedAtOnce_ = false;
    armStallCheck();
    switchAudio(isMuted_);
    return true;
}

void VideoChannelIn1::playFailed(const std::exception& error) {
    Logger::ttrace("Error: " + QString::fromUtf8(error.what()) + " play: " + url());
    timer_.stop();
    if (!std::exchange(failedAtOnce_, true)) {
        // At once with a fresh stream; a second failure in a row waits, so that it cannot spin.
        stop();
        start();
    } else {
        VideoChannel::stop();
        retryLater();
    }
}

void VideoChannelIn1::showStream() {
    if (!surface_)
        surface_ = add<VideoSurface>("surface", videoSize_);
    surface_->attach(stream_);
}

void VideoChannelIn1::retryLater() {
    timer_.once(RETRY_DELAY, {this, &VideoChannelIn1::playStream});
}

void VideoChannelIn1::onStreamStatus(const MediaStatusEvent& report) {
    const QString& code = report.code;
    if (code == MediaCode::PLAY_NOT_FOUND) {
        Logger::ttrace(code + " : " + url() + " restarting...");
        isPlayed_ = false;
        timer_.stop();
        retryLater();
    } else if (code == MediaCode::PLAY_START) {
        Logger::ttrace(code + " play start");
        restarting_ = false;
        timer_.stop();
        dispatch(VideoEvents::NS_PLAY_START);
    } else if (code == MediaCode::PLAY_STOP) {
        Logger::ttrace(code + " play stop");
        if (!std::exchange(restarting_, false))
            isPlayed_ = false;
        timer_.stop();
        dispatch(VideoEvents::NS_PLAY_STOP);
    } else if (code != MediaCode::BUFFER_EMPTY && code != MediaCode::BUFFER_FULL) {
        Logger::ttrace(code + " VideoChannelIn");
    }
}

void VideoChannelIn1::onStreamError() {
    Logger::ttrace("VCin stream disconnected");
}

void VideoChannelIn1::onMetaData(const Value& data) {
    VideoChannel::onMetaData(data);
    if (isPlayed_ || !stream_)
        return;
    // Once for each play: the server's stop of the play that is replaced must not count as a new play, or
    // the next metadata would restart it again, for ever.
    isPlayed_ = true;
    restarting_ = true;
    stream_->close();
    try {
        stream_->play(streamName());
    } catch (const std::exception& error) {
        playFailed(error);
    }
}

void VideoChannelIn1::armStallCheck() {
    timer_.stop();
    if (stream_)
        timer_.once(VideoConfig::checkStreamInterval, {this, &VideoChannelIn1::checkStall});
}

void VideoChannelIn1::checkStall() {
    armStallCheck();
    const qint64 count = stream_->bytesLoaded();
    if (count == 0 || count == lastBytes_) {
        Logger::ttrace("Problem detected restarting play: " + url());
        VideoChannel::stop();
        con()->destroy(true);
        con()->start();
    }
    lastBytes_ = count;
}

}  // namespace video
