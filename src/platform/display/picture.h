// Making pictures and drawing into them.
#pragma once

#include <QImage>
#include <QTransform>

namespace platform {

class Node;

/// A picture with an alpha channel, filled with one colour.
QImage blankPicture(QSize size, const QColor& color = Qt::transparent);

constexpr qint64 MAX_PICTURE_PIXELS = 64 << 20;

/// The picture in a JPEG or PNG file, turned upright as its orientation tag says. Null for any other format,
/// for a broken file, and for one of more than `MAX_PICTURE_PIXELS`.
QImage decodePicture(const QByteArray& bytes);

/// Drops the alpha channel of a picture that has no use for it, so that it is copied instead of blended.
void markIfOpaque(QImage& picture);

/// Draws the node's content, smoothly, through `transform` in place of the node's own position and scale.
void drawInto(QImage& target, Node& source, const QTransform& transform = {});
void drawInto(QImage& target, const QImage& source, const QTransform& transform = {});

}  // namespace platform
