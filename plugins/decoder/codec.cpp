/*
 * Opens a decoder of the library, feeds it packets and hands each finished frame to a callback in
 * ordinary memory. Opening works on a local context that becomes the member only on success, so a
 * failure leaves nothing open. After each packet that the codec accepts, the frames that are ready
 * are taken out, through one packet and two frames that are reused.
 */
#include "codec.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace decoder {
namespace {

/// The hardware's own surfaces where the codec offers them, else the first format in ordinary memory.
AVPixelFormat pickFormat(AVCodecContext*, const AVPixelFormat* offered) {
    for (const AVPixelFormat* format = offered; *format != AV_PIX_FMT_NONE; ++format) {
        if (*format == AV_PIX_FMT_VAAPI)
            return *format;
    }
    for (const AVPixelFormat* format = offered; *format != AV_PIX_FMT_NONE; ++format) {
        // Formats of other devices are passed over, as their frames do not hold pixels in ordinary
        // memory.
        if (!(av_pix_fmt_desc_get(*format)->flags & AV_PIX_FMT_FLAG_HWACCEL))
            return *format;
    }
    return AV_PIX_FMT_NONE;
}

bool canUse(const AVCodec* codec, const AVBufferRef* hardware) {
    if (!hardware)
        return false;
    const auto type = reinterpret_cast<const AVHWDeviceContext*>(hardware->data)->type;
    for (int index = 0;; ++index) {
        const AVCodecHWConfig* config = avcodec_get_hw_config(codec, index);
        if (!config)
            return false;
        if (config->device_type == type && config->methods & AV_CODEC_HW_CONFIG_METHOD_HW_DEVICE_CTX)
            return true;
    }
}

}  // namespace

Codec::Codec() : packet_(av_packet_alloc()), frame_(av_frame_alloc()), transferred_(av_frame_alloc()) {}

bool Codec::open(const CodecSetup& setup, AVBufferRef* hardware) {
    close();
    const AVCodec* codec = avcodec_find_decoder(setup.id);
    if (!codec)
        return fail("no decoder for " + QString::fromUtf8(avcodec_get_name(setup.id)), 0);
    CodecContextPtr context(avcodec_alloc_context3(codec));
    if (!context)
        return fail("out of memory", AVERROR(ENOMEM));
    if (!setup.extradata.isEmpty()) {
        const auto size = setup.extradata.size();
        // The context frees its extradata with the library's allocator, so it must come from
        // there. The zeroed padding is required, as the library may read past the end.
        context->extradata = static_cast<uint8_t*>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!context->extradata)
            return fail("out of memory", AVERROR(ENOMEM));
        std::memcpy(context->extradata, setup.extradata.constData(), size);
        context->extradata_size = static_cast<int>(size);
    }
    if (setup.sampleRate > 0)
        context->sample_rate = setup.sampleRate;
    if (setup.channels > 0)
        av_channel_layout_default(&context->ch_layout, setup.channels);
    context->max_pixels = MAX_PIXELS;
    // One thread: a live picture then comes out as soon as its packet is in, and costs the least.
    context->thread_count = 1;
    if (canUse(codec, hardware)) {
        // The context gets a reference of its own, so the owner of the device may drop its one
        // while the codec is open.
        context->hw_device_ctx = av_buffer_ref(hardware);
        context->get_format = pickFormat;
    }
    if (const int result = avcodec_open2(context.get(), codec, nullptr); result < 0)
        return fail("cannot open " + QString::fromUtf8(codec->name), result);
    context_ = std::move(context);
    setup_ = setup;
    return true;
}

void Codec::close() {
    context_.reset();
    setup_ = {};
}

bool Codec::decode(QByteArrayView data, qint64 timestamp, bool key,
                   const std::function<void(const AVFrame&)>& onFrame) {
    if (!context_ || data.isEmpty())
        return false;
    // The library reads a little past the end of what it is given, so the packet has its own padded copy.
    if (av_new_packet(packet_.get(), static_cast<int>(data.size())) < 0)
        return false;
    std::memcpy(packet_->data, data.data(), data.size());
    packet_->pts = timestamp;
    packet_->dts = timestamp;
    if (key)
        packet_->flags |= AV_PKT_FLAG_KEY;
    const int sent = avcodec_send_packet(context_.get(), packet_.get());
    av_packet_unref(packet_.get());
    return sent >= 0 && receive(onFrame);
}

void Codec::drain(const std::function<void(const AVFrame&)>& onFrame) {
    if (!context_)
        return;
    // A null packet starts the draining, after which the codec takes no more packets; the flush
    // below lifts that and forgets the reference pictures.
    if (avcodec_send_packet(context_.get(), nullptr) >= 0)
        receive(onFrame);
    avcodec_flush_buffers(context_.get());
}

bool Codec::receive(const std::function<void(const AVFrame&)>& onFrame) {
    for (;;) {
        const int received = avcodec_receive_frame(context_.get(), frame_.get());
        // EAGAIN means that the codec wants another packet, EOF that it is drained; both are the
        // normal end. Stopping earlier would leave frames inside and could make the next send
        // fail.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return false;
        // A frame that cannot be copied from the device is skipped, and the packet still counts as
        // decoded.
        if (const AVFrame* frame = inSoftwareMemory(*frame_))
            onFrame(*frame);
        av_frame_unref(frame_.get());
    }
}

bool Codec::fail(const QString& what, int code) {
    error_ = code < 0 ? what + ": " + errorText(code) : what;
    return false;
}

const AVFrame* Codec::inSoftwareMemory(const AVFrame& frame) {
    if (!frame.hw_frames_ctx)
        return &frame;
    // The transfer allocates memory only for an empty target, so the last picture's buffers must
    // go first. The result is valid until the next call.
    av_frame_unref(transferred_.get());
    return av_hwframe_transfer_data(transferred_.get(), &frame, 0) < 0 ? nullptr : transferred_.get();
}

}  // namespace decoder
