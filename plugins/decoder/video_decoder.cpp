/*
 * Turns video messages into pictures for the sink. Each message is read, the codec it needs is
 * opened or kept, and the payload is decoded; finished frames are converted to RGB and handed on.
 * Pictures are skipped until a key picture has been decoded, since the others build on earlier
 * ones; every opening, reset and end of sequence starts that wait again. If decoding fails on the
 * device, the codec is reopened in software for good.
 */
#include "video_decoder.h"

namespace decoder {
namespace {

struct VideoFormat {
    int codec;
    AVCodecID id;
    bool configured;  ///< Needs its configuration record before any picture.
};

constexpr VideoFormat VIDEO_FORMATS[] = {
    {VideoCodec::SORENSON_H263, AV_CODEC_ID_FLV1, false},
    {VideoCodec::AVC, AV_CODEC_ID_H264, true},
};

const VideoFormat* formatOf(int codec) {
    const auto found = std::ranges::find(VIDEO_FORMATS, codec, &VideoFormat::codec);
    return found == std::end(VIDEO_FORMATS) ? nullptr : found;
}

}  // namespace

VideoDecoder::VideoDecoder(platform::PictureSink sink, bool preferHardware, LogLine log)
    : sink_(std::move(sink)), complain_(std::move(log), "video"), preferHardware_(preferHardware) {}

void VideoDecoder::decode(const QByteArray& body, quint32 timestamp) {
    const auto video = readVideoBody(body);
    if (!video) {
        ++faults_;
        return;
    }
    if (video->kind == VideoBody::Kind::Command)
        return;
    if (!follow(*video)) {
        ++faults_;
        return;
    }
    if (video->kind == VideoBody::Kind::EndOfSequence) {
        // The publisher has stopped: its last pictures are shown, not kept back for pictures to come.
        codec_.drain([this](const AVFrame& frame) { show(frame); });
        waitingForKey_ = true;
        return;
    }
    // A configuration has done its work in follow by now. A picture skipped here does not count as
    // a fault.
    if (video->kind != VideoBody::Kind::Picture || (waitingForKey_ && !video->key))
        return;
    const bool decoded = codec_.decode(video->payload, timestamp + video->compositionTime, video->key,
                                       [this](const AVFrame& frame) { show(frame); });
    if (decoded && video->key)
        waitingForKey_ = false;
    if (decoded)
        return;
    ++faults_;
    if (codec_.usesHardware()) {
        // The device may refuse what the library accepts; software decodes everything.
        complain_.log()("Decoding the video in software, as the decoding device failed");
        // hardwareTried_ stays set, so hardware() gives null from here on. Opening first closes
        // the codec, which clears its setup, hence the copy. The failed picture is not sent again;
        // the video resumes at the next key picture.
        hardware_.reset();
        open(CodecSetup(codec_.setup()));
    }
}

void VideoDecoder::reset() {
    // Closing also clears the setup, so the same configuration coming again opens the codec anew.
    codec_.close();
    waitingForKey_ = true;
}

/// Opens the codec that `video` needs, unless it is open already. False when none can decode it.
bool VideoDecoder::follow(const VideoBody& video) {
    const VideoFormat* format = formatOf(video.codec);
    if (!format) {
        complain_(QString("codec %1 is not supported").arg(video.codec));
        return false;
    }
    if (!format->configured) {
        // A failed opening leaves the setup empty, so the next message tries again; complain_
        // holds back a reason that repeats the last one.
        if (codec_.setup().id != format->id)
            open({format->id});
    } else if (video.kind == VideoBody::Kind::Configuration) {
        const CodecSetup setup{format->id, video.payload.toByteArray()};
        if (codec_.setup() != setup)
            open(setup);
    }
    // False for an AVC picture that comes before its configuration, also when the codec still open
    // is that of another format.
    return codec_.isOpen() && codec_.setup().id == format->id;
}

void VideoDecoder::open(const CodecSetup& setup) {
    waitingForKey_ = true;
    if (!codec_.open(setup, setup.id == AV_CODEC_ID_H264 ? hardware() : nullptr))
        complain_(codec_.error());
}

/// The machine's video decoding device, tried once.
AVBufferRef* VideoDecoder::hardware() {
    // The exchange lets only the first call through to create the device. Later calls return what
    // that left, which is null after a failure.
    if (!preferHardware_ || std::exchange(hardwareTried_, true))
        return hardware_.get();
    AVBufferRef* device = nullptr;
    if (const int result = av_hwdevice_ctx_create(&device, AV_HWDEVICE_TYPE_VAAPI, nullptr, nullptr, 0);
        result < 0)
        complain_.log()("Decoding the video in software, as there is no decoding device: " +
                        errorText(result));
    hardware_.reset(device);
    return device;
}

void VideoDecoder::show(const AVFrame& frame) {
    QImage picture = convert(frame);
    if (picture.isNull())
        return;
    ++pictures_;
    sink_(std::move(picture));
}

/// Converts straight into the picture's own memory, with a converter that is kept while the size and the
/// format stay the same.
QImage VideoDecoder::convert(const AVFrame& frame) {
    const int width = frame.width;
    const int height = frame.height;
    // The sides are checked first, so the product is at most 4096 * 4096 = 16777216 and cannot
    // overflow an int.
    if (width <= 0 || height <= 0 || width > Codec::MAX_SIDE || height > Codec::MAX_SIDE ||
        width * height > Codec::MAX_PIXELS)
        return {};
    // The library either returns the old converter or frees it and makes another, so the pointer
    // must be released to it; otherwise it could be freed twice.
    scaler_.reset(sws_getCachedContext(scaler_.release(), width, height,
                                       static_cast<AVPixelFormat>(frame.format), width, height,
                                       AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler_)
        return {};
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    // RGB32 is a packed format, so all of it goes into the first plane and the other three stay
    // null.
    uint8_t* const planes[4] = {picture.bits()};
    const int strides[4] = {static_cast<int>(picture.bytesPerLine())};
    sws_scale(scaler_.get(), frame.data, frame.linesize, 0, height, planes, strides);
    return picture;
}

}  // namespace decoder
