/*
 * Encodes a picture as JPEG XR bytes through the jxrglue library, whose symbols are looked up at
 * run time. encodeJpegXr creates an encoder, wraps a growing QBuffer in the codec's stream struct
 * and passes both to encode, which must initialize the encoder and set format, size and resolution
 * before it writes pixels. A failure at any step ends in an empty optional.
 */
#include "platform/display/jpeg_xr.h"

#include <QBuffer>
#include <QLibrary>

// Last, because it defines macros such as `min`.
#include <JXRGlue.h>

namespace platform {
namespace {

constexpr U8 LOSSLESS = 1;
constexpr U8 PLANAR_ALPHA = 2;
constexpr Float DOTS_PER_INCH = 96;

PKImageEncode* createEncoder() {
    // Looked up once; a failed lookup is remembered too, so later calls return null without trying
    // again.
    static const auto create = reinterpret_cast<decltype(&PKImageEncode_Create_WMP)>(
        QLibrary::resolve("jxrglue", 0, "PKImageEncode_Create_WMP"));
    PKImageEncode* encoder = nullptr;
    return create && !Failed(create(&encoder)) ? encoder : nullptr;
}

QBuffer& bufferOf(WMPStream* stream) {
    return *static_cast<QBuffer*>(stream->state.pvObj);
}

ERR outcome(bool succeeded) {
    return succeeded ? WMP_errSuccess : WMP_errFileIO;
}

/// The codec's own streams write only to a file, or to memory of a fixed size.
WMPStream streamInto(QBuffer& buffer) {
    WMPStream stream{};
    stream.state.pvObj = &buffer;
    // The buffer belongs to encodeJpegXr, so closing the stream has nothing to free.
    stream.Close = [](WMPStream**) { return outcome(true); };
    stream.Write = [](WMPStream* self, const void* bytes, size_t count) {
        return outcome(bufferOf(self).write(static_cast<const char*>(bytes), qint64(count)) >= 0);
    };
    stream.SetPos = [](WMPStream* self, size_t at) { return outcome(bufferOf(self).seek(qint64(at))); };
    stream.GetPos = [](WMPStream* self, size_t* at) {
        *at = size_t(bufferOf(self).pos());
        return outcome(true);
    };
    return stream;
}

bool encode(PKImageEncode* encoder, WMPStream& stream, QImage pixels) {
    CWMIStrCodecParam options{};
    options.uiDefaultQPIndex = options.uiDefaultQPIndexAlpha = LOSSLESS;
    options.cfColorFormat = YUV_444;
    options.bdBitDepth = BD_LONG;
    options.uAlphaMode = PLANAR_ALPHA;
    if (Failed(encoder->Initialize(encoder, &stream, &options, sizeof options)))
        return false;
    encoder->WMP.wmiSCP_Alpha.uiDefaultQPIndex = LOSSLESS;

    // The symbol is data, not a function: the resolved address is that of the GUID itself.
    const auto* format = reinterpret_cast<const PKPixelFormatGUID*>(
        QLibrary::resolve("jxrglue", 0, "GUID_PKPixelFormat32bppRGBA"));
    return format && !Failed(encoder->SetPixelFormat(encoder, *format)) &&
           !Failed(encoder->SetSize(encoder, pixels.width(), pixels.height())) &&
           !Failed(encoder->SetResolution(encoder, DOTS_PER_INCH, DOTS_PER_INCH)) &&
           !Failed(encoder->WritePixels(encoder, pixels.height(), pixels.bits(), pixels.bytesPerLine()));
}

}  // namespace

std::optional<QByteArray> encodeJpegXr(const QImage& picture) {
    PKImageEncode* encoder = picture.isNull() ? nullptr : createEncoder();
    if (!encoder)
        return std::nullopt;

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WMPStream stream = streamInto(buffer);
    // RGBA8888 stores the bytes as R, G, B, A with colours not premultiplied, which is the layout
    // of the pixel format that encode names.
    const bool encoded = encode(encoder, stream, picture.convertToFormat(QImage::Format_RGBA8888));
    // Runs after failure as well, and while the stream and the buffer that the encoder was given
    // still exist.
    encoder->Release(&encoder);
    return encoded ? std::optional(buffer.data()) : std::nullopt;
}

}  // namespace platform
