// Turns video messages into pictures at their own size, on the decoder's thread.
#pragma once

#include <QImage>

#include "codec.h"
#include "complaints.h"
#include "message_body.h"
#include "platform/media/media_decoder.h"

namespace decoder {

/// Follows the stream's codec: a new codec, or a new AVC configuration, opens the codec anew, and then
/// pictures are decoded from the next key picture on.
class VideoDecoder {
public:
    /// `log` takes what a developer should know, once for each cause.
    VideoDecoder(platform::PictureSink sink, bool preferHardware, LogLine log);

    void decode(const QByteArray& body, quint32 timestamp);
    void reset();

    int pictures() const { return pictures_; }
    /// Messages that could not be decoded.
    int faults() const { return faults_; }

private:
    bool follow(const VideoBody& video);
    void open(const CodecSetup& setup);
    AVBufferRef* hardware();
    void show(const AVFrame& frame);
    QImage convert(const AVFrame& frame);

    platform::PictureSink sink_;
    Complaints complain_;
    bool preferHardware_;
    bool hardwareTried_ = false;
    BufferPtr hardware_;
    Codec codec_;
    ScalerPtr scaler_;
    bool waitingForKey_ = true;
    int pictures_ = 0;
    int faults_ = 0;
};

}  // namespace decoder
