#include "platform/media/media_decoder.h"

#include <random>
#include <thread>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "support/clips.h"
#include "support/testing.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

/// Two decodes of one frame differ by about 1; neighbouring frames of the test picture by more.
constexpr double SAME_FRAME = 1.5;

/// One audio or video message, as the stream would bring it.
struct Message {
    bool video = false;
    quint32 timestamp = 0;
    QByteArray body;
};

/// A clip that ffmpeg made for the test: its messages, and its pictures as ffmpeg itself decodes them.
struct Clip {
    QList<Message> messages;
    QList<QImage> frames;

    QList<Message> videoMessages() const {
        QList<Message> video;
        std::ranges::copy_if(messages, std::back_inserter(video), &Message::video);
        return video;
    }
};

/// The audio and video tags of an FLV file: a 13-byte header, then for each tag 11 bytes of header, the
/// body and 4 bytes of trailing size.
QList<Message> readTags(const QByteArray& file) {
    constexpr quint32 AUDIO = 8;
    constexpr quint32 VIDEO = 9;
    QList<Message> messages;
    for (qsizetype at = 13; at + 11 <= file.size();) {
        const auto byte = [&](int offset) { return quint32(quint8(file[at + offset])); };
        const qsizetype size = byte(1) << 16 | byte(2) << 8 | byte(3);
        if (at + 11 + size > file.size())
            break;
        const quint32 type = byte(0) & 0x1F;
        const quint32 timestamp = byte(7) << 24 | byte(4) << 16 | byte(5) << 8 | byte(6);
        if (type == AUDIO || type == VIDEO)
            messages.append({type == VIDEO, timestamp, file.mid(at + 11, size)});
        at += 11 + size + 4;
    }
    return messages;
}

QByteArray runFfmpeg(const QStringList& arguments) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start("ffmpeg", QStringList{"-v", "error", "-nostdin", "-y"} + arguments);
    const bool done = ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0;
    EXPECT_TRUE(done) << arguments.join(' ');
    return done ? ffmpeg.readAllStandardOutput() : QByteArray();
}

/// Makes a clip from the test picture at `size` and 20 pictures a second, and whatever `arguments` add.
Clip makeClip(const QString& size, double seconds, const QStringList& arguments) {
    const QTemporaryDir folder;
    const QString file = folder.filePath("clip.flv");
    runFfmpeg(QStringList{"-f", "lavfi", "-i", "testsrc2=size=" + size + ":rate=20", "-t",
                          QString::number(seconds)} +
              arguments + QStringList{"-f", "flv", file});
    QFile flv(file);
    EXPECT_TRUE(flv.open(QIODevice::ReadOnly));
    Clip clip{readTags(flv.readAll())};

    const QByteArray raw = runFfmpeg({"-i", file, "-f", "rawvideo", "-pix_fmt", "rgb32", "-"});
    const QStringList sides = size.split('x');
    const QSize frameSize(sides[0].toInt(), sides[1].toInt());
    const qsizetype frameBytes = qsizetype{frameSize.width()} * frameSize.height() * 4;
    for (qsizetype at = 0; at + frameBytes <= raw.size(); at += frameBytes) {
        clip.frames.append(QImage(reinterpret_cast<const uchar*>(raw.constData() + at), frameSize.width(),
                                  frameSize.height(), QImage::Format_RGB32)
                               .copy());
    }
    EXPECT_FALSE(clip.frames.isEmpty());
    return clip;
}

const QStringList H264 = {"-c:v", "libx264", "-g", "10"};
const QStringList SORENSON = {"-c:v", "flv", "-g", "10"};

void push(MediaDecoder& decoder, const QList<Message>& messages) {
    for (const Message& message : messages) {
        if (message.video)
            decoder.pushVideo(message.body, message.timestamp);
        else
            decoder.pushAudio(message.body, message.timestamp);
    }
}

/// Where the pictures arrive, as they would at a stream.
struct Screen {
    Ptr<Object> owner = make<Object>();
    QList<QImage> pictures;
    bool onEventThread = true;

    Callback<QImage> sink() {
        return {owner, [this](QImage picture) {
                    onEventThread = onEventThread && QThread::currentThread() == qApp->thread();
                    pictures.append(std::move(picture));
                }};
    }

    /// Waits for a picture that matches one of the last `frames` frames of `clip`.
    bool reachesTheEnd(const Clip& clip, int frames = 1) {
        qsizetype checked = 0;
        return support::eventually([&] {
            for (; checked < pictures.size(); ++checked) {
                for (const QImage& frame : clip.frames.last(frames)) {
                    if (pictures[checked].size() == frame.size() &&
                        support::clips::difference(pictures[checked], frame) < SAME_FRAME)
                        return true;
                }
            }
            return false;
        });
    }

    QList<QImage> ofSize(QSize size) const {
        QList<QImage> found;
        std::ranges::copy_if(pictures, std::back_inserter(found),
                             [&](const QImage& picture) { return picture.size() == size; });
        return found;
    }
};

/// Plays a clip of Sorenson pictures as a stream brings it: each picture comes out of its own message, and
/// the next message waits for it.
void playPaced(MediaDecoder& decoder, Screen& screen, const Clip& clip) {
    qsizetype expected = screen.pictures.size();
    for (const Message& message : clip.messages) {
        push(decoder, {message});
        if (message.video) {
            ++expected;
            ASSERT_TRUE(support::eventually([&] { return screen.pictures.size() == expected; }));
        }
    }
}

/// How many of `pictures` match frames of `clip`, each a later frame than the one before; at the first
/// that matches none, the count so far.
int framesInOrder(const QList<QImage>& pictures, const Clip& clip) {
    int matched = 0;
    int frame = -1;
    for (const QImage& picture : pictures) {
        do {
            ++frame;
        } while (frame < clip.frames.size() &&
                 (picture.size() != clip.frames[frame].size() ||
                  support::clips::difference(picture, clip.frames[frame]) >= SAME_FRAME));
        if (frame == clip.frames.size())
            break;
        ++matched;
    }
    return matched;
}

/// The line that a decoder writes on what it did, as it goes.
struct Summary {
    int pictures = -1;
    double seconds = -1;
    int dropped = -1;
    int faulty = -1;
    int mostQueued = -1;
};

Summary drop(std::unique_ptr<MediaDecoder>& decoder) {
    const support::LogCapture log;
    decoder.reset();
    static const QRegularExpression line(
        R"(Decoded (\d+) pictures and ([\d.]+) s of sound; dropped (\d+) late packets and (\d+) faulty ones; )"
        R"(at most (\d+) were queued)");
    for (const QString& written : log.lines) {
        if (const auto found = line.match(written); found.hasMatch()) {
            return {found.captured(1).toInt(), found.captured(2).toDouble(), found.captured(3).toInt(),
                    found.captured(4).toInt(), found.captured(5).toInt()};
        }
    }
    ADD_FAILURE() << "No summary in " << log.lines.join('\n');
    return {};
}

TEST(MediaDecoder, FollowsTheCodecsOfAStreamAndShowsWhatFfmpegShows) {
    struct Case {
        const char* name;
        QString size;
        QStringList arguments;
    };
    // One decoder for all: each clip changes the codec or brings a new AVC configuration.
    const Case cases[] = {
        {"H.264", "320x240", H264},
        {"Sorenson H.263", "176x144", SORENSON},
        {"H.264, another size", "160x120", H264 + QStringList{"-profile:v", "baseline"}},
    };
    Screen screen;
    auto decoder = makeMediaDecoder(screen.sink(), true);
    ASSERT_NE(decoder, nullptr);
    qsizetype frames = 0;
    for (const auto& [name, size, arguments] : cases) {
        const Clip clip = makeClip(size, 2, arguments);
        frames += clip.frames.size();
        screen.pictures.clear();
        push(*decoder, clip.messages);
        ASSERT_TRUE(screen.reachesTheEnd(clip)) << name;
        EXPECT_TRUE(screen.onEventThread) << name;
        EXPECT_EQ(framesInOrder(screen.pictures, clip), screen.pictures.size()) << name;
        // A busy event thread takes only the newest picture, so how many are shown depends on the machine;
        // the decoder itself must have made every one.
        EXPECT_GE(screen.pictures.size(), 2) << name;
    }
    EXPECT_EQ(drop(decoder).pictures, frames);
}

TEST(MediaDecoder, DecodesEverySoundFormatWithoutFault) {
    struct Case {
        const char* name;
        QStringList arguments;
    };
    const Case cases[] = {
        {"AAC", {"-c:a", "aac", "-ar", "44100", "-ac", "2"}},
        {"MP3", {"-c:a", "libmp3lame", "-ar", "22050", "-ac", "1"}},
        {"Speex", {"-c:a", "libspeex", "-ar", "16000", "-ac", "1"}},
        {"Nellymoser at 8 kHz", {"-c:a", "nellymoser", "-ar", "8000", "-ac", "1"}},
        {"Nellymoser at 22 kHz", {"-c:a", "nellymoser", "-ar", "22050", "-ac", "1"}},
    };
    for (const auto& [name, arguments] : cases) {
        const Clip clip = makeClip(
            "64x48", 1,
            QStringList{"-f", "lavfi", "-i", "sine=frequency=440", "-t", "1"} + SORENSON + arguments);
        Screen screen;
        auto decoder = makeMediaDecoder(screen.sink(), false);
        decoder->setVolume(0.5);
        ASSERT_NO_FATAL_FAILURE(playPaced(*decoder, screen, clip)) << name;
        const Summary summary = drop(decoder);
        EXPECT_NEAR(summary.seconds, 1, 0.1) << name;
        EXPECT_EQ(summary.faulty, 0) << name;
        EXPECT_EQ(summary.dropped, 0) << name;
    }
}

TEST(MediaDecoder, ForgetsItsCodecsOnReset) {
    const Clip h264 = makeClip("320x240", 1, H264);
    const Clip sorenson = makeClip("176x144", 1, SORENSON);
    Screen screen;
    auto decoder = makeMediaDecoder(screen.sink(), false);
    push(*decoder, h264.messages);
    ASSERT_TRUE(screen.reachesTheEnd(h264));

    // Without its configuration the same pictures cannot be decoded any more.
    decoder->reset();
    push(*decoder, h264.messages.sliced(1));
    push(*decoder, sorenson.messages);
    const qsizetype before = screen.pictures.size();
    ASSERT_TRUE(screen.reachesTheEnd(sorenson));
    EXPECT_EQ(framesInOrder(screen.pictures.sliced(before), sorenson), screen.pictures.size() - before);
    EXPECT_GT(drop(decoder).faulty, 0);
}

/// The bits of a Sorenson picture header that declares `width` × `height`, then zeros.
QByteArray sorensonHeader(int width, int height) {
    const QString bits =
        "00000000000000001"  // picture start code
        "00000"              // version
        "00000000"           // temporal reference
        "001" +              // sixteen-bit width and height follow
        QString("%1%2").arg(width, 16, 2, QChar('0')).arg(height, 16, 2, QChar('0')) +
        "00"     // intra picture
        "0"      // no deblocking
        "00001"  // quantizer
        "0";     // no extra information
    QByteArray header(64, '\0');
    for (int bit = 0; bit < bits.size(); ++bit) {
        if (bits[bit] == '1')
            header[bit / 8] = char(header[bit / 8] | 0x80 >> bit % 8);
    }
    return header;
}

TEST(MediaDecoder, SurvivesDamagedMessagesAndDecodesWhatFollows) {
    const Clip h264 = makeClip("320x240", 1, H264);
    const Clip sound =
        makeClip("176x144", 1, QStringList{"-f", "lavfi", "-i", "sine", "-t", "1", "-c:a", "aac"} + SORENSON);
    const Message avcConfiguration = h264.videoMessages().first();
    std::mt19937 random(9);
    const auto noise = [&](int size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(random());
        return bytes;
    };
    const QByteArray avcLead = QByteArray::fromHex("1701000000");
    struct Case {
        const char* name;
        bool video;
        QByteArray body;
    };
    const Case cases[] = {
        {"empty video", true, {}},
        {"empty sound", false, {}},
        {"AVC header cut short", true, QByteArray::fromHex("1701")},
        {"AVC configuration cut short", true, avcConfiguration.body.first(avcConfiguration.body.size() / 2)},
        {"AVC parameter set longer than the message", true,
         QByteArray::fromHex("17000000000164001fffe1ffff") + noise(16)},
        {"AVC unit longer than the message", true, avcLead + QByteArray::fromHex("7ffffff0") + noise(100)},
        {"AVC of an unknown packet type", true, QByteArray::fromHex("1709000000") + noise(50)},
        {"AVC noise after a good configuration", true, avcLead + noise(3000)},
        {"AVC noise as a picture that depends on others", true,
         QByteArray::fromHex("2701000000") + noise(3000)},
        {"Sorenson noise", true, QByteArray::fromHex("12") + noise(2000)},
        {"Sorenson picture of 16000 × 16000", true, QByteArray::fromHex("12") + sorensonHeader(16000, 16000)},
        {"Sorenson picture of 0 × 0", true, QByteArray::fromHex("12") + sorensonHeader(0, 0)},
        {"unknown video codec", true, QByteArray::fromHex("1f") + noise(500)},
        {"AAC configuration cut short", false, QByteArray::fromHex("af00")},
        {"AAC noise as configuration", false, QByteArray::fromHex("af00") + noise(7)},
        {"AAC noise", false, QByteArray::fromHex("af01") + noise(400)},
        {"MP3 noise", false, QByteArray::fromHex("2f") + noise(400)},
        {"Speex noise", false, QByteArray::fromHex("b6") + noise(400)},
        {"Nellymoser noise", false, QByteArray::fromHex("46") + noise(400)},
        {"unknown sound format", false, QByteArray::fromHex("f0") + noise(400)},
    };
    Screen screen;
    auto decoder = makeMediaDecoder(screen.sink(), false);
    for (const Case& damaged : cases) {
        if (damaged.video && damaged.body.startsWith(avcLead))
            decoder->pushVideo(avcConfiguration.body, 0);
        damaged.video ? decoder->pushVideo(damaged.body, 0) : decoder->pushAudio(damaged.body, 0);
    }
    ASSERT_NO_FATAL_FAILURE(playPaced(*decoder, screen, sound));
    push(*decoder, h264.messages);
    ASSERT_TRUE(screen.reachesTheEnd(h264));

    const QList<QImage> sorensonPictures = screen.ofSize({176, 144});
    EXPECT_EQ(framesInOrder(sorensonPictures, sound), sound.frames.size());
    // The noise that followed a good configuration may show as a damaged picture, but of no other size.
    EXPECT_EQ(sorensonPictures.size() + screen.ofSize({320, 240}).size(), screen.pictures.size());
    const Summary summary = drop(decoder);
    EXPECT_GT(summary.faulty, 0);
    // Noise may decode as a little sound of its own: some codecs have nothing to tell it by.
    EXPECT_GE(summary.seconds, 0.95);
}

TEST(MediaDecoder, StaysLiveUnderAFloodWithABoundedQueue) {
    const Clip clip = makeClip("320x240", 10, H264);
    Screen screen;
    auto decoder = makeMediaDecoder(screen.sink(), false);
    // Eight messages for every picture that comes out: far more than can be decoded.
    for (qsizetype at = 0; at < clip.messages.size(); at += 8) {
        const qsizetype shown = screen.pictures.size();
        push(*decoder, clip.messages.mid(at, 8));
        (void)Application::runUntil([&] { return screen.pictures.size() > shown; }, 100ms);
    }
    // The last group of pictures may have been shed, but never its key picture.
    ASSERT_TRUE(screen.reachesTheEnd(clip, 10));
    // Whatever was shed, every picture shown is whole: decoding went on from key pictures only.
    EXPECT_EQ(framesInOrder(screen.pictures, clip), screen.pictures.size());
    const Summary summary = drop(decoder);
    EXPECT_GT(summary.dropped, 0);
    EXPECT_LE(summary.mostQueued, 64);  // the bound of the plug-in's queue
    EXPECT_EQ(summary.faulty, 0);
}

TEST(MediaDecoder, GoesAtOnceWithWorkQueuedAndCallsNothingAfterwards) {
    const Clip clip = makeClip("320x240", 3, H264);
    Screen screen;
    auto decoder = makeMediaDecoder(screen.sink(), false);
    push(*decoder, clip.messages.first(20));
    // Pictures are decoded and sent on their way, but the event loop does not turn to take them.
    std::this_thread::sleep_for(100ms);
    push(*decoder, clip.messages.sliced(20));

    QElapsedTimer clock;
    clock.start();
    EXPECT_GT(drop(decoder).pictures, 0);
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_FALSE(Application::runUntil([&] { return !screen.pictures.isEmpty(); }, 300ms));
}

}  // namespace
