/*
 * Converts between the units of a layout and the pixels of a picture drawn at some density: sizes,
 * cut parts and display scale all follow from density and origin.
 */
#include "photo/detailed_picture.h"

#include <algorithm>
#include <cmath>

#include "platform/display/bitmap.h"
#include "platform/display/picture.h"

namespace photo {
namespace {

/// What a product of decimal scales misses or exceeds a whole number by, and is not counted as a pixel.
constexpr double ROUNDING_NOISE = 1e-6;

// At density 1.1, a side of 100 units gives 110.00000000000001; a bare ceil would add a 111th
// pixel.
int pixelsUpTo(double side) {
    return int(std::ceil(side - ROUNDING_NOISE));
}

int pixelsFrom(double side) {
    return int(std::floor(side + ROUNDING_NOISE));
}

}  // namespace

DetailedPicture DetailedPicture::blank(QSizeF size, double density, const QColor& color) {
    const QSize pixels(pixelsUpTo(size.width() * density), pixelsUpTo(size.height() * density));
    return {blankPicture(pixels, color), density, {}};
}

QTransform DetailedPicture::toUnits() const {
    return QTransform::fromScale(1 / density, 1 / density) *
           QTransform::fromTranslate(origin.x(), origin.y());
}

DetailedPicture DetailedPicture::part(const QRectF& area) const {
    const QRectF inPixels = fromUnits().mapRect(area);
    // QRect's corners are inclusive, hence the - 1. With density 1.5 and origin 0, units 1 to 4
    // span 1.5 to 6, so pixels 1 to 5 are cut and the part's origin is -1/3.
    const QRect pixels = QRect(QPoint(pixelsFrom(inPixels.left()), pixelsFrom(inPixels.top())),
                               QPoint(pixelsUpTo(inPixels.right()) - 1, pixelsUpTo(inPixels.bottom()) - 1)) &
                         picture.rect();
    return {picture.copy(pixels), density, toUnits().map(QPointF(pixels.topLeft())) - area.topLeft()};
}

void DetailedPicture::showIn(Bitmap& bitmap) const {
    bitmap.setImage(picture);
    bitmap.setScale(1 / density);
}

double deviceDensity(const Node& node) {
    if (!node.stage())
        return 1;
    const QTransform toDevice = node.stageTransform();
    // The length of the transformed x unit, which rotation leaves unchanged.
    const double density = std::hypot(toDevice.m11(), toDevice.m12());
    if (!std::isfinite(density) || density < 1 + ROUNDING_NOISE)
        return 1;
    return std::min(density, DetailedPicture::MAX_DENSITY);
}

}  // namespace photo
