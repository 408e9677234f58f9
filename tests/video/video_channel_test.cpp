#include "support/clips.h"
#include "support/sandbox.h"
#include "video/media_test.h"
#include "video/video_channel_in1.h"

namespace video {
namespace {

using testing::ElementsAre;
namespace clips = support::clips;

/// The mean difference of two decodes of one frame stays below this.
constexpr double SAME_FRAME = 1.5;

class VideoChannelTest : public MediaTest {
protected:
    /// A muted preview channel of the peeping screen's size, on `con`.
    Ptr<VideoChannelIn1> channel(const QString& url) {
        auto made = make<VideoChannelIn1>(con);
        made->setSize(295, 220);
        made->setUrl(url);
        made->switchAudio(true);
        return made;
    }
    /// Waits until the channel shows a picture other than `former`.
    [[nodiscard]] bool awaitPicture(const Ptr<VideoChannelIn1>& shown, const QImage& former = {}) {
        return support::eventually([&] {
            return shown->surface() && !shown->surface()->picture().isNull() &&
                   shown->surface()->picture() != former;
        });
    }
    /// Moves the test clock in steps, with the network running between them, until `condition` holds.
    [[nodiscard]] bool awaitAdvancing(const std::function<bool()>& condition) {
        for (int step = 0; step < 40 && !condition(); ++step) {
            advance(1s);
            (void)platform::Application::runUntil(condition, 500ms);
        }
        return condition();
    }

    support::Sandbox sandbox;
    const QString server = "rtmp://" + sandbox.mediaAddress();
    const quint16 port = QUrl(server).port();
    const QString live = clips::h264Aac.channel;
    const Ptr<Connection> con = connection(server);
};

TEST_F(VideoChannelTest, ShowsThePublishedClipAndRestartsThePlayOnceAtItsFirstMetadata) {
    const auto preview = channel(live);
    preview->start();
    EXPECT_THAT(traced(),
                ElementsAre("VC change con set: preview", "VC init:preview", "VCin switchAudio mute: true",
                            "start VC: VideoChannelIn1", "Connection connect: preview : " + server));
    ASSERT_TRUE(awaitPicture(preview));
    EXPECT_EQ(preview->surface()->bounds(), QRectF(0, 0, 295, 220));
    EXPECT_EQ(count("play: " + live), 1);

    // Frames of the published clip, one after another.
    QImage seen = preview->surface()->picture();
    for (int picture = 0; picture < 3; ++picture) {
        const int index = clips::frameIndex(seen);
        ASSERT_GE(index, 0);
        EXPECT_LT(clips::difference(seen, clips::referenceFrame(clips::h264Aac, index)), SAME_FRAME) << index;
        ASSERT_TRUE(awaitPicture(preview, seen));
        seen = preview->surface()->picture();
        EXPECT_NE(clips::frameIndex(seen), index);
    }
    EXPECT_GT(preview->getVideoByteCount(), 0);
    EXPECT_GT(preview->getByteCount(), preview->getVideoByteCount());

    settle(1500ms);
    // The restart brings a second start and the metadata again, and then nothing more.
    EXPECT_EQ(count("NetStream.Play.Start play start"), 2);
    EXPECT_EQ(countStarting("Metadata: "), 2);
}

TEST_F(VideoChannelTest, AnUnknownStreamIsAskedForEveryFiveSecondsUntilTheChannelStops) {
    const auto preview = channel("404");
    preview->start();
    const QString notFound = "NetStream.Play.StreamNotFound : 404 restarting...";
    ASSERT_TRUE(awaitLine(notFound));
    // The server hangs up after its answer, and the connection waits to reconnect as well.
    ASSERT_TRUE(awaitLine("Connection reconnect preview : 5"));

    advance(4999ms);
    settle();
    EXPECT_EQ(count(notFound), 1);
    // The retry finds the connection down and does nothing; the connection's success brings the play.
    advance(1ms);
    EXPECT_EQ(countStarting("playStream VideoChannelIn1 false : "), 1);
    ASSERT_TRUE(awaitLine(notFound, 2));
    EXPECT_EQ(count("play: 404"), 2);

    // Stopped during the wait, with the connection back before the wait ends: nothing is asked for.
    ASSERT_TRUE(awaitLine("Connection reconnect preview : 5", 2));
    preview->stop();
    con->start();
    ASSERT_TRUE(support::eventually([&] { return con->connected(); }));
    advance(5s);
    settle();
    EXPECT_EQ(count("play: 404"), 2);
    EXPECT_EQ(preview->getByteCount(), -1);
}

TEST_F(VideoChannelTest, AChannelWithoutAnIdDoesNotPlayWhenItsConnectionComesUp) {
    for (const QString url : {"", "0"}) {
        const auto alone = connection(server);
        const auto idle = make<VideoChannelIn1>(alone);
        idle->setUrl(url);
        idle->start();
        ASSERT_TRUE(support::eventually([&] { return alone->connected(); })) << url;
        settle();
        EXPECT_EQ(countStarting("play: "), 0) << url;
        EXPECT_EQ(idle->getByteCount(), -1) << url;
        EXPECT_EQ(idle->surface(), nullptr) << url;
        idle->stop();
        alone->destroy(false);
    }
}

TEST_F(VideoChannelTest, APlayThatBringsNothingForThreeSecondsRestartsTheConnection) {
    con->start();
    ASSERT_TRUE(support::eventually([&] { return con->connected(); }));
    const Weak<MediaConnection> firstTransport = con->nc();
    const auto preview = channel(live);
    preview->start();
    EXPECT_EQ(traced().last(), "VCin switchAudio mute: true");
    // Not a byte is read while the clock moves on.
    advance(3000ms);
    EXPECT_THAT(traced().mid(traced().size() - 3),
                ElementsAre("Problem detected restarting play: " + live, "Net Connection destroy preview",
                            "Connection connect: preview : " + server));
    EXPECT_TRUE(firstTransport.expired());
    EXPECT_TRUE(preview->isPlay());

    ASSERT_TRUE(awaitPicture(preview));
    EXPECT_GT(preview->getByteCount(), 0);
    EXPECT_EQ(count("Problem detected restarting play: " + live), 1);
}

TEST_F(VideoChannelTest, AfterItsConnectionWasMadeAnewTheChannelPlaysOnAStreamOfTheNewTransport) {
    const auto preview = channel(live);
    preview->start();
    ASSERT_TRUE(awaitPicture(preview));

    // As a stall check of another channel on the same connection would do.
    con->destroy();
    con->start();
    const QImage before = preview->surface()->picture();
    ASSERT_TRUE(awaitLine("play: " + live, 2));
    ASSERT_TRUE(awaitPicture(preview, before));
    EXPECT_EQ(countStarting("Error: "), 0);
}

TEST_F(VideoChannelTest, ThePictureComesBackByItselfAfterTheMediaServerWasKilledAndStartedAgain) {
    const auto preview = channel(live);
    preview->start();
    ASSERT_TRUE(awaitPicture(preview));

    sandbox.killMediaServer();
    ASSERT_TRUE(support::eventually([&] { return events.contains(VideoEvents::CONNECTION_CLOSED); }));
    advance(5s);
    ASSERT_TRUE(awaitLine("Failed connect to preview : " + server));
    const QImage before = preview->surface()->picture();
    EXPECT_FALSE(before.isNull());

    sandbox.startMediaServer();
    ASSERT_TRUE(awaitAdvancing(
        [&] { return preview->surface()->picture() != before && !preview->surface()->picture().isNull(); }));
    const QImage after = preview->surface()->picture();
    EXPECT_GE(clips::frameIndex(after), 0);
    ASSERT_TRUE(awaitPicture(preview, after));
    EXPECT_EQ(count("play: " + live), 2);
    EXPECT_EQ(countStarting("Problem detected"), 0);
}

/// What the peeping screen does when it is left: channel first, then the connection.
void leave(const Ptr<VideoChannelIn1>& preview, const Ptr<Connection>& con) {
    preview->removeFromParent();
    preview->stop();
    preview->destroy();
    con->stop();
    con->destroy(false);
}

TEST_F(VideoChannelTest, LeavingLeavesNoSocketThreadOrTimerWhetherPlayingOrWaiting) {
    const std::pair<QString, QString> cases[] = {
        {"playing", live},
        {"waiting to reconnect", "404"},
    };
    const int threads = threadCount();
    for (const auto& [situation, url] : cases) {
        auto shared = connection(server);
        auto preview = make<VideoChannelIn1>(shared);
        preview->setUrl(url);
        preview->start();
        if (url == live)
            ASSERT_TRUE(awaitPicture(preview)) << situation;
        else
            ASSERT_TRUE(awaitLine("Connection reconnect preview : 5")) << situation;

        leave(preview, shared);
        const Weak<Connection> con = shared;
        const Weak<VideoChannelIn1> channel = preview;
        shared.reset();
        preview.reset();
        EXPECT_TRUE(con.expired()) << situation;
        EXPECT_TRUE(channel.expired()) << situation;
        EXPECT_TRUE(support::eventually([&] { return openSocketsTo(port) == 0; })) << situation;
        EXPECT_TRUE(support::eventually([&] { return threadCount() <= threads; })) << situation;
        advance(60s);
        settle();
        EXPECT_TRUE(Clock::isIdle()) << situation;
    }
}

}  // namespace
}  // namespace video
