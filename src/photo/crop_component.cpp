#include "photo/crop_component.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "photo/crop_resize_control.h"
#include "photo/detailed_picture.h"
#include "platform/display/picture.h"

namespace photo {
namespace {

/// A scale kept as a fraction, so that the side it is taken from comes out exactly whole.
struct Factor {
    qint64 times;
    qint64 per;

    int apply(int side) const { return int(std::min<qint64>(side * times / per, INT_MAX)); }
    QSize apply(QSize size) const { return {apply(size.width()), apply(size.height())}; }
};

/// Where the picture goes in the tool's picture, and how large that is.
struct Layout {
    QSize canvas;
    QTransform transform;
};

Layout scaledWhole(QSize source, Factor factor) {
    const double scale = double(factor.times) / double(factor.per);
    return {factor.apply(source), QTransform::fromScale(scale, scale)};
}

/// A picture of extreme shape would become a tool of many thousand pixels along its longer side. It is
/// fitted whole into the room instead, at least one pixel thick, and centred on a ground that holds the
/// smallest frame.
Layout fittedWhole(QSize source, QSize min, QSize room) {
    const bool byWidth = qint64(room.width()) * source.height() <= qint64(room.height()) * source.width();
    const Factor factor =
        byWidth ? Factor{room.width(), source.width()} : Factor{room.height(), source.height()};
    const QSize shown = factor.apply(source).expandedTo({1, 1});
    const QSize canvas = shown.expandedTo(min);
    QTransform transform;
    // Centred on whole pixels.
    const int left = (canvas.width() - shown.width()) / 2, top = (canvas.height() - shown.height()) / 2;
    transform.translate(left, top);
    transform.scale(double(shown.width()) / source.width(), double(shown.height()) / source.height());
    return {canvas, transform};
}

Layout layOut(QSize source, QSize min, QSize max, QSize room) {
    if (source.isEmpty())
        return {min, {}};
    const int w = source.width(), h = source.height();
    const bool landscape = w > h;
    Factor factor = landscape ? Factor{max.width(), w} : Factor{max.height(), h};
    QSize shown = factor.apply(source);
    if (shown.width() < min.width() || shown.height() < min.height()) {
        factor = landscape ? Factor{min.height(), h} : Factor{min.width(), w};
        shown = factor.apply(source);
    }
    if (shown.width() > room.width() || shown.height() > room.height())
        return fittedWhole(source, min, room);
    return scaledWhole(source, factor);
}

}  // namespace

CropComponent::CropComponent(QImage picture, int minWidth, int minHeight, int maxWidth, int maxHeight,
                             QSize room)
    : source_(std::move(picture)), min_(minWidth, minHeight), max_(maxWidth, maxHeight), room_(room) {}

void CropComponent::init() {
    on(Event::ADDED_TO_STAGE, this, &CropComponent::build, {.once = true});
}

void CropComponent::build() {
    const Layout layout = layOut(source_.size(), min_, max_, room_);
    QImage picture = blankPicture(layout.canvas);
    drawInto(picture, source_, layout.transform);
    // Shown in a large window, the tool draws the source once more at the device's pixels.
    DetailedPicture shown;
    if (const double density = deviceDensity(*this); density > 1) {
        shown = DetailedPicture::blank(layout.canvas, density);
        drawInto(shown.picture, source_, layout.transform * shown.fromUnits());
    }
    const QSize size = picture.size();
    control_ = add<CropResizeControll>("control", std::move(picture), size.width(), size.height(),
                                       FRAME_MIN_WIDTH, FRAME_MIN_HEIGHT, std::move(shown));
}

void CropComponent::destroy() {
    off(this);
    if (!control_)
        return;
    removeChild(control_);
    std::exchange(control_, nullptr)->destroy();
}

QImage CropComponent::drawRegion(Node* source, QSize size, QPointF offset, double scale) {
    if (!source)
        throw std::invalid_argument("CropComponent::drawRegion needs something to draw");
    QImage region = blankPicture(size);
    drawInto(region, *source, QTransform::fromTranslate(-offset.x(), -offset.y()).scale(scale, scale));
    return region;
}

QImage CropComponent::copyRegion(const QImage& source, QSize size, QPointF offset, double scale) {
    if (source.isNull())
        throw std::invalid_argument("CropComponent::copyRegion needs a picture");
    QImage region = blankPicture(size);
    drawInto(region, source, QTransform::fromTranslate(-offset.x(), -offset.y()).scale(scale, scale));
    return region;
}

}  // namespace photo
