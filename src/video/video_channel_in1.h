// The receiving channel: it plays the live stream of one channel id and keeps it playing.
#pragma once

#include "platform/media/video_surface.h"
#include "video/video_channel.h"
#include "video/video_config.h"

namespace video {

/// Plays "rtmp/" + url + ".mp4" whenever its connection is up, and shows it on a surface of the set size.
///
/// It asks again every 5 seconds for a stream that the server does not know, restarts the connection when
/// a starting play brings no bytes for `VideoConfig::checkStreamInterval`, and restarts each play once at
/// its first metadata. It dispatches `VideoEvents::NS_PLAY_START` and `NS_PLAY_STOP` (plain events) when
/// the server reports them.
class VideoChannelIn1 : public VideoChannel {
public:
    using VideoChannel::VideoChannel;

    /// Asks the channel to play; ignored while it is asked already.
    void start() override;
    /// Stops playing and drops the stream; the surface keeps its last picture.
    void stop() override;

    /// Sound off (true) or on (false), now and for every later stream.
    void switchAudio(bool doMute);
    /// 0 to 1, for the current stream. A new stream starts at `VideoConfig::sndLevelIn` again.
    void setVolume(double volume);

    /// Clears the picture.
    void clear();
    /// Closes the stream without dropping it and clears the picture, so that the next metadata restarts.
    void clearVideo();
    /// Take the surface out of the channel, and put it back.
    void hideVideo();
    void showVideo();

    bool isPlay() const { return isPlay_; }
    void setIsPlay(bool isPlay) { isPlay_ = isPlay; }

    /// Null until the first stream.
    const Ptr<VideoSurface>& surface() const { return surface_; }

protected:
    void onConnectionEvent(const CEvent& event) override;
    void onStreamStatus(const MediaStatusEvent& report) override;
    void onStreamError() override;
    void onMetaData(const Value& data) override;

private:
    void playStream();
    bool requestPlay();
    void playFailed(const std::exception& error);
    void showStream();
    void retryLater();
    void armStallCheck();
    void checkStall();

    Ptr<VideoSurface> surface_;
    bool isPlay_ = false;
    /// The first metadata of the current play has been handled.
    bool isPlayed_ = false;
    /// The play was restarted by the channel itself; the server's stop of the former one is no news.
    bool restarting_ = false;
    /// The last play request failed at once, and was retried at once already.
    bool failedAtOnce_ = false;
    double soundLevel_ = VideoConfig::sndLevelIn;
    qint64 lastBytes_ = 0;
};

}  // namespace video
