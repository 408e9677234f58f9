#include "platform/symbols/artwork.h"

#include <cmath>

#include <QPainter>

#include "platform/display/container.h"
#include "platform/display/picture.h"
#include "platform/symbols/raster_cache.h"

namespace platform {
namespace {

/// A drawing shown larger than this is rasterized at this size and enlarged.
constexpr double MAX_SIDE = 4096;
/// From this many pixels on, a picture that is used only once costs more than the drawing in it.
constexpr double LARGE_AREA = 256 * 256;

/// How many device pixels a unit takes along each of the node's axes.
QSizeF scaleOf(const QTransform& toDevice) {
    return {std::hypot(toDevice.m11(), toDevice.m12()), std::hypot(toDevice.m21(), toDevice.m22())};
}

}  // namespace

Artwork::Artwork(std::shared_ptr<const Drawing> drawing, const QMarginsF& fixed)
    : drawing_(std::move(drawing)), fixed_(fixed), size_(drawing_->box().size()) {
    setPointerEnabled(false);
}

Artwork::~Artwork() {
    // The picture may now be one that no node shows, which counts against what the cache may keep.
    raster_ = {};
    RasterCache::shared().trim();
}

void Artwork::resize(QSizeF size) {
    if (std::isfinite(size.width() + size.height()))
        setProperty(size_, size.expandedTo({0, 0}));
}

QRectF Artwork::contentBounds() const {
    const QRectF box = drawing_->box();
    return {QPointF(box.x() * size_.width() / box.width(), box.y() * size_.height() / box.height()), size_};
}

void Artwork::stagePresenceChanged(bool present) {
    // Made now, a screen that slides in need not stop for its pictures in the frames that first show them.
    if (present && couldBeSeen())
        pictureAt(scaleOf(stageTransform()));
}

bool Artwork::couldBeSeen() const {
    const QRectF bounds = contentBounds();
    QTransform toAncestor = transform();
    for (const Node* node = this; node; node = node->parent()) {
        if (!node->visible() || node->alpha() <= 0)
            return false;
        // Rows that their list has scrolled away are left until they come back.
        if (node != this && node->scrollRect() && !toAncestor.mapRect(bounds).intersects(*node->scrollRect()))
            return false;
        if (node != this)
            toAncestor *= node->transform();
    }
    return true;
}

const QImage& Artwork::pictureAt(QSizeF scale, Drawing::Use use) const {
    const QSizeF shown(size_.width() * scale.width(), size_.height() * scale.height());
    const QSize pixels = shown.boundedTo({MAX_SIDE, MAX_SIDE}).toSize().expandedTo({1, 1});
    if (raster_.picture.size() != pixels || raster_.frame != frame_ || raster_.scale != scale)
        raster_ = {drawing_->rasterize(frame_, pixels, fixed_, scale, use), frame_, scale};
    return raster_.picture;
}

void Artwork::paintDirectly(QPainter& painter) const {
    const QRect area = painter.transform().mapRect(contentBounds()).toRect();
    painter.save();
    painter.resetTransform();
    painter.setClipRect(area, Qt::IntersectClip);
    drawing_->draw(painter, frame_, area);
    painter.restore();
}

void Artwork::paint(QPainter& painter) const {
    const QTransform toDevice = painter.transform();
    const QSizeF scale = scaleOf(toDevice);
    const QSizeF shown(size_.width() * scale.width(), size_.height() * scale.height());
    const bool upright = !toDevice.isRotating() && toDevice.m11() > 0 && toDevice.m22() > 0;
    // Half-transparent artwork needs its picture, or its shapes would show through each other.
    if (drawsOnce(painter) && shown.width() * shown.height() >= LARGE_AREA && upright && !stretches() &&
        painter.opacity() == 1)
        return paintDirectly(painter);

    // What is drawn into a picture of its own, such as the parts of a backdrop, is seldom drawn so again.
    const QImage& picture = pictureAt(scale, drawsOnce(painter) ? Drawing::Use::Once : Drawing::Use::Shared);
    if (!upright || std::max(shown.width(), shown.height()) > MAX_SIDE) {
        painter.drawImage(contentBounds(), picture);
        return;
    }
    // On whole pixels the picture is copied as it is, which keeps it sharp.
    painter.resetTransform();
    painter.drawImage(toDevice.map(contentBounds().topLeft()).toPoint(), picture);
    painter.setTransform(toDevice);
}

}  // namespace platform
