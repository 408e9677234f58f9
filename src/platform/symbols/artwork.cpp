#include "platform/symbols/artwork.h"

#include <cmath>

#include <QPainter>

namespace platform {
namespace {

/// A drawing shown larger than this is rasterized at this size and enlarged.
constexpr double MAX_SIDE = 4096;

}  // namespace

Artwork::Artwork(std::shared_ptr<const Drawing> drawing, const QMarginsF& fixed)
    : drawing_(std::move(drawing)), fixed_(fixed), size_(drawing_->box().size()) {
    setPointerEnabled(false);
}

void Artwork::resize(QSizeF size) {
    if (std::isfinite(size.width() + size.height()))
        setProperty(size_, size.expandedTo({0, 0}));
}

QRectF Artwork::contentBounds() const {
    const QRectF box = drawing_->box();
    return {QPointF(box.x() * size_.width() / box.width(), box.y() * size_.height() / box.height()), size_};
}

void Artwork::paint(QPainter& painter) const {
    const QTransform toDevice = painter.transform();
    const QSizeF scale(std::hypot(toDevice.m11(), toDevice.m12()),
                       std::hypot(toDevice.m21(), toDevice.m22()));
    const QSizeF shown(size_.width() * scale.width(), size_.height() * scale.height());
    const QSize pixels = shown.boundedTo({MAX_SIDE, MAX_SIDE}).toSize().expandedTo({1, 1});
    if (raster_.picture.size() != pixels || raster_.frame != frame_ || raster_.scale != scale)
        raster_ = {drawing_->rasterize(frame_, pixels, fixed_, scale), frame_, scale};

    const bool upright = !toDevice.isRotating() && toDevice.m11() > 0 && toDevice.m22() > 0;
    if (!upright || std::max(shown.width(), shown.height()) > MAX_SIDE) {
        painter.drawImage(contentBounds(), raster_.picture);
        return;
    }
    // On whole pixels the picture is copied as it is, which keeps it sharp.
    painter.resetTransform();
    painter.drawImage(toDevice.map(contentBounds().topLeft()).toPoint(), raster_.picture);
    painter.setTransform(toDevice);
}

}  // namespace platform
