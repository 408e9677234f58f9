/*
 * Draws a picture at the node's origin, smoothed or not.
 */
#include "platform/display/bitmap.h"

#include <QPainter>

namespace platform {

Bitmap::Bitmap(QImage image, bool smoothing) : image_(std::move(image)), smoothing_(smoothing) {
    setPointerEnabled(false);
}

void Bitmap::setImage(QImage image) {
    change([&] { image_ = std::move(image); });
}

void Bitmap::paint(QPainter& painter) const {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing_);
    painter.drawImage(0, 0, image_);
    // The painter is shared, so whatever is drawn next finds smoothing on again.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

}  // namespace platform
