// Making pictures and drawing into them.
#pragma once

#include <QImage>
#include <QTransform>

class QPainter;

namespace platform {

class Node;

/// A picture with an alpha channel, filled with one colour.
QImage blankPicture(QSize size, const QColor& color = Qt::transparent);

constexpr qint64 MAX_PICTURE_PIXELS = 64 << 20;

/// The picture in a JPEG or PNG file, turned upright as its orientation tag says. Null for any other format,
/// for a broken or cut-off file, and for one of more than `MAX_PICTURE_PIXELS`.
QImage decodePicture(const QByteArray& bytes);

/// The picture as a JPEG file of a quality from 0 to 100; empty for a null picture.
QByteArray encodeJpeg(const QImage& picture, int quality);

/// Drops the alpha channel of a picture that has no use for it, so that it is copied instead of blended.
void markIfOpaque(QImage& picture);
/// The same in three bytes a pixel instead of four, for a picture that is kept and shown at whole pixels: it
/// is copied as fast, but drawn scaled it would be slower.
void packIfOpaque(QImage& picture);

/// Draws the node's content, smoothly, through `transform` in place of the node's own position and scale.
void drawInto(QImage& target, Node& source, const QTransform& transform = {});
void drawInto(QImage& target, const QImage& source, const QTransform& transform = {});
/// Whether the painter is one of `drawInto`, for which a node need keep nothing for a next time.
bool drawsOnce(const QPainter& painter);

}  // namespace platform
