// Live video from the sandbox's real media server, held against ffmpeg reading the same stream in the same
// run: how soon the first picture comes, and what steady playing costs.
//
// Our side is bench/probes/live_video.cpp, a fresh process each time, which plays as the peeping screen does:
// a muted receiving channel on a connection of its own, pictures decoded into RGB32. ffmpeg reads the stream
// as support::clips::ffmpegInput has it, with one decoding thread as ours has, and leaves the sound alone,
// which the muted channel does not even ask for.
//
// First picture: every program is timed from its own start to the first news of a picture on its standard
// output, so that each pays for all that it needs (our Qt start, connection, restart on the first metadata
// and cold plug-in load; ffmpeg's start and its probing of the stream). ffmpeg writes the picture itself, in
// BGRA, the layout of RGB32. The stream starts at a key frame, one a second, so a single time varies by as
// much; each sample therefore starts all the programs at once, after a random wait, and they meet the same
// key frames. ffmpeg comes twice: as it reads by default, and with its probing cut to the least, as one would
// run it for a live preview.
//
// Steady playing: both play side by side, and the processor time of each, all its threads together, is read
// from the system at the start and the end of the same span, well after the first picture.

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <unistd.h>

#include "bench.h"
#include "platform/window/application.h"
#include "support/clips.h"
#include "support/sandbox.h"

namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;
namespace clips = support::clips;

constexpr int SAMPLES = 7;
constexpr auto KEY_FRAME_SPACING = 1000ms * clips::keyFrameInterval / clips::framesPerSecond;
constexpr auto PATIENCE = 20s;
/// Covers the start and ffmpeg's default probing, which reads a few seconds of the stream.
constexpr auto WARM_UP = 5s;
constexpr auto STEADY = 10s;
constexpr double NOWHERE = std::numeric_limits<double>::infinity();

/// A program and its arguments.
struct Command {
    QString program;
    QStringList arguments;
};

Command probe(const QString& media) {
    return {BUILD_DIR "/tools/live-video-probe", {media, clips::h264Aac.channel}};
}

/// ffmpeg reading the clip's stream with `input` options, without sound and with `output` after the input.
Command ffmpeg(const QString& media, const QStringList& input, const QStringList& output) {
    const QStringList quiet = {"-hide_banner", "-nostdin", "-nostats", "-loglevel", "error", "-threads", "1"};
    return {"ffmpeg", quiet + input + clips::ffmpegInput(media, clips::streamName(clips::h264Aac)) +
                          QStringList{"-an"} + output};
}

const QStringList ONE_PICTURE = {"-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "bgra", "-"};
const QStringList LEAST_PROBING = {"-probesize", "32", "-analyzeduration", "0"};

/// A program that runs for as long as this object lives, with what it writes on its standard output kept.
class Run {
public:
    explicit Run(const Command& command) {
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, &process_, [this] { onOutput(); });
        started_ = Steady::now();
        process_.start(command.program, command.arguments);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run() {
        process_.kill();
        process_.waitForFinished();
    }

    /// From the start until the first byte of output; endless while there is none.
    double millisecondsToOutput() const {
        return firstOutput_ ? std::chrono::duration<double, std::milli>(*firstOutput_ - started_).count()
                            : NOWHERE;
    }
    bool hasOutput() const { return firstOutput_.has_value(); }
    const QByteArray& output() const { return output_; }
    qint64 processId() const { return process_.processId(); }
    QByteArray errors() { return process_.readAllStandardError(); }

private:
    void onOutput() {
        if (!firstOutput_)
            firstOutput_ = Steady::now();
        output_ += process_.readAllStandardOutput();
    }

    QProcess process_;
    Steady::time_point started_;
    std::optional<Steady::time_point> firstOutput_;
    QByteArray output_;
};

/// Handles events, the programs' output among them, for `span` of real time or until `condition` holds.
bool await(const std::function<bool()>& condition, std::chrono::milliseconds span) {
    return platform::Application::runUntil(condition, span);
}

/// The processor time that a process has used so far, all its threads together, in seconds.
double cpuSecondsOf(qint64 processId) {
    QFile stat(QString("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return NOWHERE;
    // The program's name, in brackets, may hold spaces; the fields after it are numbered from 3.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    constexpr int USER = 14 - 3;
    constexpr int SYSTEM = 15 - 3;
    if (fields.size() <= SYSTEM)
        return NOWHERE;
    return double(fields[USER].toLongLong() + fields[SYSTEM].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

void printSamples(const char* what, const std::vector<double>& samples) {
    std::string line = "  " + std::string(what) + ":";
    for (const double sample : samples)
        line += std::isfinite(sample) ? " " + std::to_string(std::lround(sample)) : std::string(" none");
    std::fprintf(stderr, "%s\n", line.c_str());
}

void complainOf(const char* who, Run& run) {
    std::fprintf(stderr, "  %s showed no picture: %s\n", who, run.errors().trimmed().constData());
}

// The first picture.

/// The programs that race for the first picture, all of them in every sample.
enum Racer { CLIENT, FFMPEG, FFMPEG_PROBING_LEAST, RACERS };
constexpr const char* RACER_NAMES[RACERS] = {"our client", "ffmpeg", "ffmpeg probing least"};

struct FirstPictures {
    /// Milliseconds, by racer and sample.
    std::vector<double> times[RACERS];
    /// ffmpeg's own start, which each of its times holds: one picture of a generated source.
    std::vector<double> bareStart;
};

double bareFfmpegMilliseconds() {
    Run bare({"ffmpeg",
              {"-hide_banner", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", "nullsrc=s=16x16",
               "-frames:v", "1", "-f", "rawvideo", "-"}});
    (void)await([&] { return bare.hasOutput(); }, PATIENCE);
    return bare.millisecondsToOutput();
}

FirstPictures measureFirstPictures() {
    const support::Sandbox sandbox;
    const QString media = sandbox.mediaAddress();
    const Command commands[RACERS] = {probe(media), ffmpeg(media, {}, ONE_PICTURE),
                                      ffmpeg(media, LEAST_PROBING, ONE_PICTURE)};
    FirstPictures found;
    for (int sample = 0; sample < SAMPLES; ++sample) {
        const auto spacing = int(std::chrono::milliseconds(KEY_FRAME_SPACING).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(spacing)));
        // Started one right after the other, in turns, so that none is always the first.
        std::unique_ptr<Run> runs[RACERS];
        for (int turn = 0; turn < RACERS; ++turn) {
            const int racer = (sample + turn) % RACERS;
            runs[racer] = std::make_unique<Run>(commands[racer]);
        }
        (void)await(
            [&] { return std::ranges::all_of(runs, [](const auto& run) { return run->hasOutput(); }); },
            PATIENCE);
        for (int racer = 0; racer < RACERS; ++racer) {
            if (!runs[racer]->hasOutput())
                complainOf(RACER_NAMES[racer], *runs[racer]);
            found.times[racer].push_back(runs[racer]->millisecondsToOutput());
        }
        found.bareStart.push_back(bareFfmpegMilliseconds());
    }

    for (int racer = 0; racer < RACERS; ++racer)
        printSamples(("first picture, ms, " + std::string(RACER_NAMES[racer])).c_str(), found.times[racer]);
    // Near 0 where both met the same key frame, near a key frame's spacing where one of them missed it.
    std::vector<double> later;
    for (int sample = 0; sample < SAMPLES; ++sample)
        later.push_back(found.times[CLIENT][sample] - found.times[FFMPEG_PROBING_LEAST][sample]);
    printSamples("our client later than ffmpeg probing least, ms", later);
    printSamples("ffmpeg's bare start, ms", found.bareStart);
    return found;
}

/// The rows of the first picture come from the same samples.
bench::Result firstPictureAgainst(Racer racer, const std::string& what) {
    static const FirstPictures found = measureFirstPictures();
    return {what, "ms", bench::median(found.times[CLIENT]), bench::median(found.times[racer]), 1};
}

// Steady playing.

/// The pictures that ffmpeg reports to have passed on so far, from its progress lines "frame=N".
int ffmpegFrames(const QByteArray& progress) {
    const qsizetype at = progress.lastIndexOf("frame=");
    return at < 0 ? 0 : progress.mid(at + 6, progress.indexOf('\n', at) - at - 6).toInt();
}

int probePictures(const QByteArray& output) {
    return static_cast<int>(output.count("picture\n"));
}

constexpr auto STEADY_ROW = "Live video playing CPU, 10 s, vs ffmpeg into BGRA";
constexpr double STEADY_TARGET = 1.5;

bench::Result measureSteadyPlaying() {
    const support::Sandbox sandbox;
    const QString media = sandbox.mediaAddress();
    Run client(probe(media));
    Run reader(ffmpeg(media, {}, {"-pix_fmt", "bgra", "-f", "null", "-progress", "pipe:1", "-"}));

    (void)await([] { return false; }, WARM_UP);
    if (!client.hasOutput() || ffmpegFrames(reader.output()) == 0) {
        if (!client.hasOutput())
            complainOf("our client", client);
        if (ffmpegFrames(reader.output()) == 0)
            complainOf("ffmpeg", reader);
        return {STEADY_ROW, "s", NOWHERE, 1, STEADY_TARGET};
    }
    const double clientBefore = cpuSecondsOf(client.processId());
    const double readerBefore = cpuSecondsOf(reader.processId());
    const int picturesBefore = probePictures(client.output());
    const int framesBefore = ffmpegFrames(reader.output());
    (void)await([] { return false; }, STEADY);
    const double clientCpu = cpuSecondsOf(client.processId()) - clientBefore;
    const double readerCpu = cpuSecondsOf(reader.processId()) - readerBefore;
    std::fprintf(stderr, "  in %lld s, our client showed %d pictures and used %.2f s, ffmpeg %d and %.2f s\n",
                 static_cast<long long>(std::chrono::seconds(STEADY).count()),
                 probePictures(client.output()) - picturesBefore, clientCpu,
                 ffmpegFrames(reader.output()) - framesBefore, readerCpu);
    return {STEADY_ROW, "s", clientCpu, readerCpu, STEADY_TARGET};
}

bench::Result firstPicture() {
    return firstPictureAgainst(FFMPEG, "First live picture from process start, vs ffmpeg");
}

bench::Result firstPictureProbingLeast() {
    return firstPictureAgainst(FFMPEG_PROBING_LEAST, "First live picture, vs ffmpeg probing least");
}

constexpr auto GROUP = "video";
const bool added = bench::add(GROUP, firstPicture) && bench::add(GROUP, firstPictureProbingLeast) &&
                   bench::add(GROUP, measureSteadyPlaying);

}  // namespace
