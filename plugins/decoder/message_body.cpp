/*
 * Splits the header off a video or audio message and returns what it says, with the rest as a
 * view. The view shares the body's memory, so it must not outlive the body. The readers keep no
 * state, which lets the queue sort a packet by its header and a decoder read the same header again
 * later.
 */
#include "message_body.h"

namespace decoder {
namespace {

constexpr int KEY_FRAME = 1;
constexpr int COMMAND_FRAME = 5;
constexpr int AVC_HEADER_SIZE = 5;  // the leading byte, the packet type and the composition time
constexpr int AAC_HEADER_SIZE = 2;
constexpr int SAMPLE_RATES[] = {5512, 11025, 22050, 44100};

int byteAt(const QByteArray& body, int index) {
    // A char may be signed: without the cast 0xAF would come out negative and spoil the shifts.
    return static_cast<unsigned char>(body[index]);
}

}  // namespace

std::optional<VideoBody> readVideoBody(const QByteArray& body) {
    if (body.isEmpty())
        return std::nullopt;
    VideoBody video;
    // A leading byte of 0x17 gives frame type 1 and codec 7, a key frame of AVC.
    const int frameType = byteAt(body, 0) >> 4;
    video.codec = byteAt(body, 0) & 0x0F;
    video.key = frameType == KEY_FRAME;
    if (frameType == COMMAND_FRAME) {
        video.kind = VideoBody::Kind::Command;
        return video;
    }
    if (video.codec != VideoCodec::AVC) {
        video.payload = QByteArrayView(body).sliced(1);
        return video;
    }
    if (body.size() < AVC_HEADER_SIZE)
        return std::nullopt;
    constexpr VideoBody::Kind AVC_KINDS[] = {VideoBody::Kind::Configuration, VideoBody::Kind::Picture,
                                             VideoBody::Kind::EndOfSequence};
    const int packetType = byteAt(body, 1);
    if (packetType >= static_cast<int>(std::size(AVC_KINDS)))
        return std::nullopt;
    video.kind = AVC_KINDS[packetType];
    // A signed 24-bit number.
    const int time = byteAt(body, 2) << 16 | byteAt(body, 3) << 8 | byteAt(body, 4);
    // The top bit is the sign: the bytes FF FF D8 make 16777176, and less 16777216 that is -40.
    video.compositionTime = time >= 1 << 23 ? time - (1 << 24) : time;
    video.payload = QByteArrayView(body).sliced(AVC_HEADER_SIZE);
    return video;
}

std::optional<AudioBody> readAudioBody(const QByteArray& body) {
    if (body.isEmpty())
        return std::nullopt;
    AudioBody audio;
    const int lead = byteAt(body, 0);
    // A leading byte of 0xAF gives format 10, rate index 3, which is 44100, and two channels.
    audio.format = lead >> 4;
    audio.sampleRate = SAMPLE_RATES[(lead >> 2) & 3];
    audio.channels = (lead & 1) + 1;
    if (audio.format != SoundFormat::AAC) {
        audio.payload = QByteArrayView(body).sliced(1);
        return audio;
    }
    if (body.size() < AAC_HEADER_SIZE)
        return std::nullopt;
    audio.configuration = byteAt(body, 1) == 0;
    audio.payload = QByteArrayView(body).sliced(AAC_HEADER_SIZE);
    return audio;
}

}  // namespace decoder
