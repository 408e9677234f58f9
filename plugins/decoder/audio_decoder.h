// Turns audio messages into sound for the speaker, on the decoder's thread.
#pragma once

#include <QAudioFormat>

#include "codec.h"
#include "complaints.h"
#include "message_body.h"

namespace decoder {

class Speaker;

/// Follows the stream's sound format as the video decoder follows its codec. Where there is a speaker, the
/// sound is converted to the speaker's format and played; where there is none it is decoded all the same,
/// so that a stream costs and behaves alike on every machine.
class AudioDecoder {
public:
    AudioDecoder(Speaker* speaker, LogLine log);
    ~AudioDecoder();

    void decode(const QByteArray& body, quint32 timestamp);
    void reset();

    /// Sound decoded so far, in seconds.
    double seconds() const { return seconds_; }
    int faults() const { return faults_; }

private:
    bool follow(const AudioBody& audio);
    void play(const AVFrame& frame);
    bool prepareResampler(const AVFrame& frame);

    /// What the resampler was made for.
    struct Input {
        int format = -1;
        int sampleRate = 0;
        AVChannelLayout layout{};
    };

    Speaker* speaker_;
    Complaints complain_;
    Codec codec_;
    ResamplerPtr resampler_;
    Input input_;
    double seconds_ = 0;
    int faults_ = 0;
};

}  // namespace decoder
