// Plays one live stream as the peeping screen does, a muted receiving channel on a connection of its own, and
// writes a line on standard output for each picture that reaches its surface. It plays until it is killed.
//
// Usage: live-video-probe HOST:PORT/APPLICATION CHANNEL

#include <cstdio>

#include "platform/window/application.h"
#include "video/video_channel_in1.h"

namespace {

using namespace video;

/// The preview's size on the peeping screen.
constexpr QSize PREVIEW_SIZE{295, 220};

/// A receiving channel that tells of every picture of its stream.
class WatchedChannel : public VideoChannelIn1 {
public:
    using VideoChannelIn1::VideoChannelIn1;

protected:
    /// A start report comes for every play, and a stream exists from then on; listening twice listens once.
    void onStreamStatus(const MediaStatusEvent& report) override {
        VideoChannelIn1::onStreamStatus(report);
        if (stream_)
            stream_->on(PictureSource::PICTURE, this, &WatchedChannel::onPicture);
    }

private:
    void onPicture() {
        std::puts("picture");
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: %s HOST:PORT/APPLICATION CHANNEL\n", argv[0]);
        return 2;
    }
    platform::Application application("live-video-probe", {}, platform::Application::Display::Offscreen);
    const auto con = make<Connection>();
    con->server = "rtmp://" + QString::fromLocal8Bit(argv[1]);
    con->session = "live-video-probe";
    con->name = "preview";
    const auto channel = make<WatchedChannel>(con);
    channel->setSize(PREVIEW_SIZE.width(), PREVIEW_SIZE.height());
    channel->setUrl(QString::fromLocal8Bit(argv[2]));
    channel->switchAudio(true);
    channel->start();
    return application.run();
}
