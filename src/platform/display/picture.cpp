#include "platform/display/picture.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "platform/display/renderer.h"

namespace platform {

QImage blankPicture(QSize size, const QColor& color) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(color);
    return picture;
}

QImage decodePicture(const QByteArray& bytes) {
    // The format is named, so that no other decoder ever sees a stranger's bytes.
    const char* format = bytes.startsWith("\x89PNG")    ? "png"
                         : bytes.startsWith("\xFF\xD8") ? "jpeg"
                                                        : nullptr;
    if (!format)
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

void markIfOpaque(QImage& picture) {
    if (picture.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const std::span pixels(reinterpret_cast<const QRgb*>(picture.constBits()),
                           picture.sizeInBytes() / sizeof(QRgb));
    if (std::ranges::all_of(pixels, [](QRgb pixel) { return qAlpha(pixel) == 255; }))
        picture.reinterpretAsFormat(QImage::Format_RGB32);
}

void drawInto(QImage& target, Node& source, const QTransform& transform) {
    if (target.isNull())
        return;
    QPainter painter(&target);
    Renderer(painter).paintContent(source, {transform, target.rect()});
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
