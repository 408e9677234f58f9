/*
 * Plays the sandbox's RTMP streams with a real ffmpeg process and judges them by the picture,
 * codec and time that come back. The fixture gives each test its own sandbox; a test asks it for
 * the media address, hands that with a stream name to play(), and compares the first frame with
 * the reference frames of the clips. Other tests kill and restart the media server, probing its
 * port with accepts(). The last one reads /proc to see that the sandbox's child processes end with
 * it, however the sandbox itself ends.
 */
#include <csignal>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <arpa/inet.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/clips.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace {

using namespace std::chrono_literals;
namespace clips = support::clips;

// A limit for waiting, not an expectation: it only keeps a stuck process from hanging the tests.
constexpr int patienceMs = 30'000;
/// A play must start well within this, even on a loaded machine; alone it takes about half a second.
constexpr auto promptly = 3s;

/// What ffmpeg made of the stream, reading it as the client does: "rtmp://" + the address, then the name.
struct Play {
    bool ok = false;
    QImage picture;  ///< The first frame.
    QString video;   ///< The codec of the video.
    QString log;
    std::chrono::milliseconds took{};
};

// Runs ffmpeg for a single frame, which it writes to its standard output as PNG. Nothing is
// asserted here, so the caller can also use it for streams that must fail; the log then tells why.
Play play(const QString& address, const QString& stream) {
    QProcess ffmpeg;
    QElapsedTimer clock;
    clock.start();
    // Almost no probing is allowed, so that the measured time is that of the server and not of
    // ffmpeg collecting input before it starts to decode.
    ffmpeg.start("ffmpeg", QStringList{"-nostdin", "-hide_banner", "-threads", "1", "-analyzeduration", "0",
                                       "-probesize", "32"} +
                               clips::ffmpegInput(address, stream) +
                               QStringList{"-frames:v", "1", "-f", "image2pipe", "-c:v", "png", "-"});
    const bool finished = ffmpeg.waitForFinished(patienceMs);
    Play result{.log = QString::fromUtf8(ffmpeg.readAllStandardError()),
                .took = std::chrono::milliseconds(clock.elapsed())};
    // The exit code means something only after a normal exit, so a timeout and a crash are ruled
    // out first.
    result.ok = finished && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
    // Without a valid PNG the picture is null, for which frameIndex gives -1.
    result.picture = QImage::fromData(ffmpeg.readAllStandardOutput(), "PNG");
    // ffmpeg logs the input before the output, so the first match is the codec of the stream, not
    // the png of the output. This needs the normal log level; with "-v error" there would be no
    // such line.
    result.video = QRegularExpression(R"(Video: (\w+))").match(result.log).captured(1);
    return result;
}

bool accepts(const QString& address) {
    const QUrl server("rtmp://" + address);
    sockaddr_in peer{.sin_family = AF_INET, .sin_port = htons(server.port())};
    inet_pton(AF_INET, server.host().toLatin1().constData(), &peer.sin_addr);
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
    close(probe);
    return connected;
}

/// The processes whose parent is `parent`, by /proc.
QList<qint64> childrenOf(qint64 parent) {
    QList<qint64> children;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + entry + "/stat");
        // A process may end between the listing and this open, and not every folder in /proc is a
        // process.
        if (!stat.open(QFile::ReadOnly))
            continue;
        // The process name stands in parentheses and may itself hold spaces or parentheses, so
        // only the text after the last ")" is split. From "12 (a b) S 7 1" remain "S", "7" and
        // "1": the state, then the parent.
        const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == parent)
            children << entry.toLongLong();
    }
    return children;
}

// Empty when the process is gone.
QString nameOf(qint64 process) {
    QFile comm(QString("/proc/%1/comm").arg(process));
    return comm.open(QFile::ReadOnly) ? QString::fromUtf8(comm.readAll().trimmed()) : QString();
}

/// Gone, or a zombie that nobody has reaped yet.
bool ended(qint64 process) {
    QFile stat(QString("/proc/%1/stat").arg(process));
    return !stat.open(QFile::ReadOnly) || stat.readAll().split(')').last().trimmed().startsWith('Z');
}

class SandboxMedia : public testing::Test {
protected:
    // Searches for players with the age filter alone. A lost or unreadable reply gives an empty
    // object, so callers must notice emptiness themselves.
    QJsonObject players() const {
        httplib::Client client(sandbox.plainUrl("").toStdString());
        client.set_read_timeout(std::chrono::minutes(1));
        const auto reply =
            client.Post("/ajax/common/?mod=Prying", httplib::Params{{"action", "filter"}, {"age", "3"}});
        return QJsonDocument::fromJson(QByteArray::fromStdString(reply ? reply->body : ""))["users"]
            .toObject();
    }

    support::Sandbox sandbox{BUILD_DIR "/www"};
};

TEST_F(SandboxMedia, EveryPlayersChannelPlaysItsOwnClipPromptly) {
    QSet<QString> channels;
    for (const QJsonValue player : players())
        channels << player["vc_id"].toString();
    QSet<QString> published;
    for (const clips::Clip& clip : clips::all)
        published << clip.channel;
    // Comparing sets catches both a player without a clip and a clip without a player.
    EXPECT_EQ(channels, published);

    const QString address = sandbox.mediaAddress();
    for (const clips::Clip& clip : clips::all) {
        const Play played = play(address, clips::streamName(clip));
        ASSERT_TRUE(played.ok) << clip.channel << played.log.toStdString();
        EXPECT_LT(played.took, promptly) << clip.channel;
        EXPECT_EQ(played.video, clip.video) << clip.channel;
        const int index = clips::frameIndex(played.picture);
        // Must stop the test when it fails, because the index picks the reference frames below.
        ASSERT_THAT(index, testing::AllOf(testing::Ge(0), testing::Lt(clips::frameCount))) << clip.channel;
        // The same index is used for all clips, so a difference can only come from the clip. The
        // wide gap between the limits, below 1 for its own and above 20 for others, keeps
        // compression noise from deciding.
        for (const clips::Clip& other : clips::all) {
            const double difference = clips::difference(played.picture, clips::referenceFrame(other, index));
            if (&other == &clip)
                EXPECT_LT(difference, 1) << clip.channel << " frame " << index;
            else
                EXPECT_GT(difference, 20) << clip.channel << " looks like " << other.channel;
        }
    }
}

TEST_F(SandboxMedia, AnyOtherNameIsNotFound) {
    const QString address = sandbox.mediaAddress();
    // Near misses of the published names: other numbers, a missing extension, a missing folder and
    // an empty stem.
    for (const char* stream : {"rtmp/45.mp4", "rtmp/441.mp4", "rtmp/41", "41.mp4", "rtmp/.mp4"}) {
        const Play played = play(address, stream);
        EXPECT_FALSE(played.ok) << stream;
        EXPECT_THAT(played.log.toStdString(), testing::HasSubstr("No such stream")) << stream;
        EXPECT_LT(played.took, promptly) << stream;
    }
}

TEST_F(SandboxMedia, AKilledServerStaysDownUntilStartedOnTheSamePort) {
    const QString address = sandbox.mediaAddress();
    QProcess viewer;
    viewer.start("ffmpeg", QStringList{"-nostdin", "-v", "error"} +
                               clips::ffmpegInput(address, "rtmp/42.mp4") + QStringList{"-f", "null", "-"});
    ASSERT_TRUE(viewer.waitForStarted());
    // Still running after 1.5 seconds means that the viewer is connected and playing; a refused
    // stream would have ended it by now.
    ASSERT_FALSE(viewer.waitForFinished(1500)) << viewer.readAllStandardError().toStdString();

    sandbox.killMediaServer();
    EXPECT_TRUE(viewer.waitForFinished(std::chrono::milliseconds(promptly).count())) << "still connected";
    EXPECT_FALSE(accepts(address));
    // Neither a search nor asking for the address brings it back.
    const QJsonObject found = players();
    ASSERT_FALSE(found.isEmpty());
    // Players still announce the old address, which is why the restart must reuse the port.
    EXPECT_EQ(found.begin().value().toObject()["server_ip"].toString(), address);
    EXPECT_EQ(sandbox.mediaAddress(), address);
    EXPECT_FALSE(accepts(address));

    sandbox.startMediaServer();
    EXPECT_EQ(sandbox.mediaAddress(), address);
    const Play played = play(address, "rtmp/42.mp4");
    EXPECT_TRUE(played.ok) << played.log.toStdString();
    EXPECT_GE(clips::frameIndex(played.picture), 0);
    sandbox.startMediaServer();  // while it runs: nothing changes
    EXPECT_TRUE(play(address, "rtmp/44.mp4").ok);
}

TEST(SandboxMediaLifetime, NginxAndThePublishersEndWithTheSandbox) {
    const struct {
        const char* ending;
        int signal;
        int exitCode;
    } endings[] = {{"terminated", SIGTERM, 0}, {"interrupted", SIGINT, 0}, {"killed", SIGKILL, -1}};
    for (const auto& [ending, signal, exitCode] : endings) {
        support::Sandbox sandbox;
        // The result is not needed, but the call has to return before the children are listed.
        sandbox.mediaAddress();
        // Taken while the sandbox lives: once it has ended, its orphans get another parent and
        // could not be found this way.
        const QList<qint64> children = childrenOf(sandbox.processId());
        QStringList names;
        for (const qint64 child : children)
            names << nameOf(child);
        names.sort();
        EXPECT_EQ(names.join(' '), "ffmpeg ffmpeg ffmpeg ffmpeg nginx") << ending;

        ::kill(pid_t(sandbox.processId()), signal);
        EXPECT_EQ(sandbox.stop(), exitCode) << ending;
        QElapsedTimer clock;
        clock.start();
        // Children may outlast the sandbox by a moment, so they are polled. After the time limit
        // the loop below names those still running.
        while (!std::ranges::all_of(children, ended) && clock.elapsed() < patienceMs)
            QThread::msleep(10);
        for (const qint64 child : children)
            EXPECT_TRUE(ended(child)) << ending << ": " << nameOf(child).toStdString() << " " << child;
    }
}

}  // namespace
