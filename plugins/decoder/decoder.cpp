/*
 * Runs the decoding thread and passes messages to it. Pushes and resets only enter the queue; the
 * thread takes them out one by one and gives them to the video or audio decoder, so those two need
 * no lock. The volume goes past the queue, straight to the speaker. The function at the end
 * creates the decoder.
 */
#include "decoder.h"

#include "platform/base/event_loop.h"
#include "platform/base/log.h"

namespace decoder {
namespace {

using namespace platform;

/// Log lines of the decoding thread are written on the event thread, like all others.
void logLater(QString line) {
    postToEventLoop({Owner::process(), [line = std::move(line)] { writeLog(line); }});
}

}  // namespace

// The thread is the last member, so it starts only when the queue, the speaker and both decoders
// are built.
Decoder::Decoder(PictureSink sink, bool preferHardware)
    : speaker_(Speaker::forDefaultOutput(logLater)),
      video_(std::move(sink), preferHardware, logLater),
      audio_(speaker_.get(), logLater),
      thread_([this] { run(); }) {}

Decoder::~Decoder() {
    // Closing the queue ends the loop in run; without it the join would wait forever. Only after
    // the join may the speaker go, as audio_ was given a plain pointer to it, and the counts be
    // read without a race.
    queue_.close();
    thread_.join();
    speaker_.reset();
    writeLog(QString("Decoded %1 pictures and %2 s of sound; dropped %3 late packets and %4 faulty ones; "
                     "at most %5 were queued")
                 .arg(video_.pictures())
                 .arg(audio_.seconds(), 0, 'f', 2)
                 .arg(queue_.dropped())
                 .arg(video_.faults() + audio_.faults())
                 .arg(queue_.mostQueued()));
}

void Decoder::pushVideo(QByteArray body, quint32 timestamp) {
    queue_.push({Packet::Kind::Video, std::move(body), timestamp});
}

void Decoder::pushAudio(QByteArray body, quint32 timestamp) {
    queue_.push({Packet::Kind::Audio, std::move(body), timestamp});
}

void Decoder::reset() {
    queue_.reset();
}

void Decoder::setVolume(double volume) {
    if (speaker_)
        speaker_->setVolume(std::clamp(volume, 0.0, 1.0));
}

void Decoder::run() {
    while (const auto packet = queue_.take())
        handle(*packet);
}

void Decoder::handle(const Packet& packet) {
    switch (packet.kind) {
    case Packet::Kind::Video:
        video_.decode(packet.body, packet.timestamp);
        break;
    case Packet::Kind::Audio:
        audio_.decode(packet.body, packet.timestamp);
        break;
    case Packet::Kind::Reset:
        video_.reset();
        audio_.reset();
        break;
    }
}

}  // namespace decoder

platform::MediaDecoder* tirrasolMediaDecoder(platform::PictureSink sink, bool preferHardware) {
    // A static local is initialized once, even when several threads come here together.
    static const bool quiet = [] {
        // The library would write a line for every damaged packet; the decoder counts them instead.
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;
    return new decoder::Decoder(std::move(sink), preferHardware);
}
