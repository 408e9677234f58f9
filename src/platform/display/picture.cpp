#include "platform/display/picture.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "platform/display/renderer.h"

namespace platform {
namespace {

/// Marks the painters of `drawInto`. The hint means nothing else to a painter that draws pixels.
constexpr auto DRAWS_ONCE = QPainter::LosslessImageRendering;

/// Whether the JPEG data runs on to its end marker. The decoder makes up the rest of a file that was cut
/// off, so the segments are walked here: their lengths step over embedded data such as a thumbnail, and
/// within the compressed data a marker byte is followed only by a zero or a restart code. Whatever comes
/// after the end marker is of no concern.
bool reachesJpegEnd(const QByteArray& bytes) {
    constexpr char MARKER = '\xFF';
    constexpr uchar FILL = 0xFF, STUFFED = 0x00, END = 0xD9, TEMPORARY = 0x01;
    const auto isRestart = [](uchar code) { return code >= 0xD0 && code <= 0xD7; };
    qsizetype at = 2;  // past the start marker
    while ((at = bytes.indexOf(MARKER, at)) >= 0 && at + 1 < bytes.size()) {
        const auto code = static_cast<uchar>(bytes[at + 1]);
        if (code == END)
            return true;
        if (code == FILL) {
            ++at;
        } else if (code == STUFFED || code == TEMPORARY || isRestart(code)) {
            at += 2;
        } else {
            if (at + 3 >= bytes.size())
                return false;
            const int length = static_cast<uchar>(bytes[at + 2]) << 8 | static_cast<uchar>(bytes[at + 3]);
            if (length < 2)
                return false;
            at += 2 + length;
        }
    }
    return false;
}

}  // namespace

QImage blankPicture(QSize size, const QColor& color) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(color);
    return picture;
}

QImage decodePicture(const QByteArray& bytes) {
    // The format is named, so that no other decoder ever sees a stranger's bytes.
    const bool isJpeg = bytes.startsWith("\xFF\xD8");
    const char* format = isJpeg ? "jpeg" : bytes.startsWith("\x89PNG") ? "png" : nullptr;
    if (!format || (isJpeg && !reachesJpegEnd(bytes)))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    QImageReader::setAllocationLimit(MAX_PICTURE_PIXELS * sizeof(QRgb) >> 20);

    const QSize size = reader.size();
    if (size.isEmpty() || qint64{size.width()} * size.height() > MAX_PICTURE_PIXELS)
        return {};
    QImage picture = reader.read();
    picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return picture;
}

QByteArray encodeJpeg(const QImage& picture, int quality) {
    QBuffer buffer;
    return picture.save(&buffer, "jpeg", quality) ? buffer.data() : QByteArray();
}

void markIfOpaque(QImage& picture) {
    if (picture.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const std::span pixels(reinterpret_cast<const QRgb*>(picture.constBits()),
                           picture.sizeInBytes() / sizeof(QRgb));
    if (std::ranges::all_of(pixels, [](QRgb pixel) { return qAlpha(pixel) == 255; }))
        picture.reinterpretAsFormat(QImage::Format_RGB32);
}

void packIfOpaque(QImage& picture) {
    markIfOpaque(picture);
    if (picture.format() == QImage::Format_RGB32)
        picture = picture.convertToFormat(QImage::Format_RGB888);
}

void drawInto(QImage& target, Node& source, const QTransform& transform) {
    if (target.isNull())
        return;
    QPainter painter(&target);
    painter.setRenderHint(DRAWS_ONCE);
    Renderer(painter).paintContent(source, {transform, target.rect()});
}

bool drawsOnce(const QPainter& painter) {
    return painter.testRenderHint(DRAWS_ONCE);
}

void drawInto(QImage& target, const QImage& source, const QTransform& transform) {
    if (target.isNull() || source.isNull())
        return;
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(transform);

    // The painter samples only neighbouring pixels, which makes a strongly reduced photo grainy.
    const QSize shown = transform.mapRect(QRectF(source.rect())).size().toSize().expandedTo({1, 1});
    const bool reduced = !transform.isRotating() && shown.width() < source.width() * 0.75;
    painter.drawImage(
        QRectF(source.rect()),
        reduced ? source.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : source);
}

}  // namespace platform
