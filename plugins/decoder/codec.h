// One opened decoder of the library, and what it was opened with.
#pragma once

#include <functional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "av.h"

namespace decoder {

/// Two equal setups decode alike, so a repeated configuration keeps the codec that is open.
struct CodecSetup {
    AVCodecID id = AV_CODEC_ID_NONE;
    QByteArray extradata;
    int sampleRate = 0;
    int channels = 0;

    bool operator==(const CodecSetup&) const = default;
};

class Codec {
public:
    /// The largest picture that is decoded at all; a stream that declares more is refused.
    static constexpr int MAX_SIDE = 4096;
    static constexpr int MAX_PIXELS = 4096 * 2304;

    Codec();

    /// Closes what is open, then opens `setup`, decoding on `hardware` where that is a device that the
    /// codec can use. On failure nothing is open, and `error` says why.
    bool open(const CodecSetup& setup, AVBufferRef* hardware = nullptr);
    void close();
    bool isOpen() const { return context_ != nullptr; }
    bool usesHardware() const { return context_ && context_->hw_device_ctx; }
    const CodecSetup& setup() const { return setup_; }
    const QString& error() const { return error_; }

    /// Decodes one packet and hands out each frame that it completes, in software memory. False when the
    /// codec refuses the packet; the codec stays usable.
    bool decode(QByteArrayView data, qint64 timestamp, bool key,
                const std::function<void(const AVFrame&)>& onFrame);

    /// Hands out the frames that the codec still holds, as at the end of a stream, and makes it ready for
    /// the next key picture.
    void drain(const std::function<void(const AVFrame&)>& onFrame);

private:
    bool receive(const std::function<void(const AVFrame&)>& onFrame);
    bool fail(const QString& what, int code);
    const AVFrame* inSoftwareMemory(const AVFrame& frame);

    CodecSetup setup_;
    QString error_;
    CodecContextPtr context_;
    PacketPtr packet_;
    FramePtr frame_;
    FramePtr transferred_;
};

}  // namespace decoder
