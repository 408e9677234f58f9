/*
 * Hands sound and volume to an object on a thread of its own, which passes them to the device. The
 * calls to play, set the volume and clear are posted to that thread, so the object needs no lock.
 * Sound gathers in a buffer and moves on as the device has room: at once when new sound comes, and
 * by a timer while some is left. The first sound opens the device.
 */
#include "speaker.h"

#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

#include "platform/base/event_loop.h"

namespace decoder {
namespace {

using namespace std::chrono_literals;

// At 48000 Hz in 16-bit stereo a frame has 4 bytes, so this is 19200 bytes and the 300 ms below
// are 57600. The feeding interval is much shorter than this buffer, so it can be refilled before
// it runs dry.
constexpr std::chrono::microseconds DEVICE_BUFFER = 100ms;
constexpr std::chrono::microseconds MOST_WAITING = 300ms;
constexpr auto FEED_INTERVAL = 20ms;

}  // namespace

/// Lives on the speaker's thread, and opens the device when the first sound comes.
class Speaker::Output : public QObject {
public:
    Output(QAudioDevice device, QAudioFormat format, LogLine log)
        : device_(std::move(device)), format_(format), log_(std::move(log)) {
        feeder_.setInterval(FEED_INTERVAL);
        QObject::connect(&feeder_, &QTimer::timeout, this, [this] { feed(); });
    }

    ~Output() override {
        if (sink_)
            sink_->stop();
    }

    void play(const QByteArray& sound) {
        if (!sink_ && !open())
            return;
        waiting_.append(sound);
        const qsizetype most = format_.bytesForDuration(MOST_WAITING.count());
        if (waiting_.size() > most)
            waiting_.remove(0, whole(waiting_.size() - most));
        feed();
    }

    void setVolume(double volume) {
        volume_ = volume;
        if (sink_)
            sink_->setVolume(volume);
    }

    void clear() { waiting_.clear(); }

private:
    bool open() {
        if (failed_)
            return false;
        sink_ = new QAudioSink(device_, format_, this);
        sink_->setBufferSize(format_.bytesForDuration(DEVICE_BUFFER.count()));
        // The volume may have been set before there was a sink; it was then only stored, and is
        // applied here.
        sink_->setVolume(volume_);
        stream_ = sink_->start();
        if (stream_ && sink_->error() == QAudio::NoError)
            return true;
        log_("The sound cannot be played on " + device_.description());
        // Without this flag each later sound would try the device and log the failure again.
        failed_ = true;
        delete std::exchange(sink_, nullptr);
        stream_ = nullptr;
        return false;
    }

    void feed() {
        // The timer is started only in this method, and play opens the sink before the first call,
        // so sink_ is not null here.
        const qsizetype room = whole(std::min<qsizetype>(sink_->bytesFree(), waiting_.size()));
        if (room > 0) {
            stream_->write(waiting_.constData(), room);
            waiting_.remove(0, room);
        }
        if (waiting_.isEmpty())
            feeder_.stop();
        else if (!feeder_.isActive())
            feeder_.start();
    }

    /// `bytes` rounded down to whole frames.
    qsizetype whole(qsizetype bytes) const {
        // A cut inside a frame would mix up the channels from there on. With 4 bytes to a frame,
        // 10 becomes 8. The lower bound of 1 prevents a division by zero.
        const int frame = std::max(format_.bytesPerFrame(), 1);
        return bytes / frame * frame;
    }

    const QAudioDevice device_;
    const QAudioFormat format_;
    LogLine log_;
    // Being a child, the timer moves to the speaker's thread together with this object.
    QTimer feeder_{this};
    QAudioSink* sink_ = nullptr;
    QIODevice* stream_ = nullptr;
    bool failed_ = false;
    double volume_ = 1;
    QByteArray waiting_;
};

std::unique_ptr<Speaker> Speaker::forDefaultOutput(LogLine log) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    return device.isNull() ? nullptr : std::make_unique<Speaker>(device, std::move(log));
}

Speaker::Speaker(const QAudioDevice& device, LogLine log) : format_(device.preferredFormat()) {
    if (!format_.isValid()) {
        format_.setSampleRate(48000);
        format_.setChannelCount(2);
        format_.setSampleFormat(QAudioFormat::Int16);
    }
    output_ = new Output(device, format_, std::move(log));
    output_->moveToThread(&thread_);
    // The thread deletes what is deferred after it has finished, so the output goes on its own thread.
    QObject::connect(&thread_, &QThread::finished, output_, &QObject::deleteLater);
    thread_.start();
}

Speaker::~Speaker() {
    thread_.quit();
    // A QThread must not be destroyed while it runs.
    thread_.wait();
}

void Speaker::play(QByteArray sound) {
    platform::postTo(output_, [output = output_, sound = std::move(sound)] { output->play(sound); });
}

void Speaker::setVolume(double volume) {
    platform::postTo(output_, [output = output_, volume] { output->setVolume(volume); });
}

void Speaker::clear() {
    platform::postTo(output_, [output = output_] { output->clear(); });
}

}  // namespace decoder
