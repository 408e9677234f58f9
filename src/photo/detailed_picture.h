// A picture kept at the pixels of the device. The photo dialogs lay out, crop and upload their pictures at
// one pixel a unit; what they show, they draw once more at the density at which the stage shows it, so that a
// large window shows it sharp instead of enlarging the small one.
#pragma once

#include <QImage>
#include <QTransform>

#include "photo/prelude.h"

namespace platform {
class Bitmap;
class Node;
}  // namespace platform

namespace photo {

struct DetailedPicture {
    /// The most pixels a unit that a picture is drawn with; a still larger window enlarges it.
    static constexpr double MAX_DENSITY = 4;

    QImage picture;
    /// Its pixels a unit.
    double density = 1;
    /// Where its top left corner lies, in units.
    QPointF origin;

    /// A picture of `color` that covers `size` units at `density`; its last row and column may reach a
    /// little beyond them.
    static DetailedPicture blank(QSizeF size, double density, const QColor& color = Qt::transparent);

    bool isNull() const { return picture.isNull(); }
    /// From its pixels to the units of its origin, and back.
    QTransform toUnits() const;
    QTransform fromUnits() const { return toUnits().inverted(); }
    /// The whole pixels that cover `area` (in units), as a picture of their own whose origin is relative to
    /// the area's top left corner: at most a pixel before it.
    DetailedPicture part(const QRectF& area) const;
    /// Shows it in `bitmap`, one unit for each `density` pixels. The bitmap's position is the caller's.
    void showIn(Bitmap& bitmap) const;
};

/// How many device pixels a unit of the node's own coordinates takes across, as the stage shows it now, from
/// 1 to `MAX_DENSITY`; 1 off the stage. A picture drawn at this density is shown pixel for pixel.
double deviceDensity(const Node& node);

}  // namespace photo
