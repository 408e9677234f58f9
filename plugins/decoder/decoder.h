// The decoder that the plug-in offers: one thread of its own, fed through a bounded queue.
#pragma once

#include <atomic>
#include <thread>

#include "audio_decoder.h"
#include "packet_queue.h"
#include "platform/media/media_decoder.h"
#include "speaker.h"
#include "video_decoder.h"

namespace decoder {

/// Everything but the queue belongs to the decoding thread. When the decoder goes, it writes one line
/// on what it did, which tells how a stream fared.
class Decoder final : public platform::MediaDecoder {
public:
    Decoder(platform::PictureSink sink, bool preferHardware);
    ~Decoder() override;

    void pushVideo(QByteArray body, quint32 timestamp) override;
    void pushAudio(QByteArray body, quint32 timestamp) override;
    void reset() override;
    void setVolume(double volume) override;

private:
    void run();
    void handle(const Packet& packet);

    PacketQueue queue_;
    std::unique_ptr<Speaker> speaker_;
    VideoDecoder video_;
    AudioDecoder audio_;
    std::thread thread_;
};

}  // namespace decoder
