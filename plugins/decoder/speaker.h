// Plays decoded sound on the machine's output device.
#pragma once

#include <memory>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QThread>

#include "complaints.h"

namespace decoder {

/// The sound objects live on a thread of their own, with an event loop, so that neither the event thread
/// nor the decoder's thread ever waits for the device. Only the last moment of sound is kept waiting: what
/// comes faster than it plays pushes out what is oldest, so the sound stays live with the picture.
class Speaker {
public:
    /// One for the default output device, or none where the machine has no output. On the event thread.
    static std::unique_ptr<Speaker> forDefaultOutput(LogLine log);

    Speaker(const QAudioDevice& device, LogLine log);
    ~Speaker();

    /// The device's own format, in which `play` takes the samples.
    const QAudioFormat& format() const { return format_; }

    /// These may be called from any thread.
    void play(QByteArray sound);
    /// 0 to 1.
    void setVolume(double volume);
    /// Drops the sound that waits to be played.
    void clear();

private:
    class Output;

    QAudioFormat format_;
    QThread thread_;
    Output* output_;
};

}  // namespace decoder
