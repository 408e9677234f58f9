/*
 * Paints a branch of the display tree, parents before children. paintContent draws a node and
 * sends each child through paintChild, which either recurses directly or, for a mask or glow,
 * takes paintThroughLayer. That path paints the node into a separate picture with a second
 * Renderer, cuts it with the mask, and draws halo and picture back. A View carries transform, clip
 * and opacity downward, so the painter's state is set afresh for each node.
 */
#include "platform/display/renderer.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include <QPainter>

#include "platform/display/container.h"
#include "platform/display/picture.h"

namespace platform {
namespace {

/// Averages each of `count` values, `step` apart, with its `radius` neighbours on either side.
void blurLine(float* values, int count, std::ptrdiff_t step, int radius) {
    // Running totals make each average a single subtraction, whatever the radius, and let the
    // values be overwritten in place.
    std::vector<double> sums(count + 1);
    for (int i = 0; i < count; ++i)
        sums[i + 1] = sums[i] + values[i * step];
    for (int i = 0; i < count; ++i) {
        // Neighbours beyond the ends count as zero, since the divisor stays full: three values of
        // 255 with radius 1 become 170, 255, 170.
        const double sum = sums[std::min(i + radius + 1, count)] - sums[std::max(i - radius, 0)];
        values[i * step] = static_cast<float>(sum / (2 * radius + 1));
    }
}

/// The layer's outline, spread by `spread` pixels and coloured.
QImage haloOf(const QImage& layer, const Glow& glow, int spread) {
    const int width = layer.width();
    const int height = layer.height();
    // The layer comes from blankPicture with four bytes a pixel, so rows have no padding and one
    // index can run through the whole picture.
    const auto* source = reinterpret_cast<const QRgb*>(layer.constBits());
    std::vector<float> cover(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < cover.size(); ++i)
        cover[i] = static_cast<float>(qAlpha(source[i]));

    // Two box blurs in a row fade out smoothly.
    for (const int radius : {spread / 2, spread - spread / 2}) {
        // Rows and then columns together average a square. A spread of 5 gives radii 2 and 3, so
        // the halo reaches 5 pixels in all.
        for (int y = 0; y < height; ++y)
            blurLine(&cover[static_cast<size_t>(y) * width], width, 1, radius);
        for (int x = 0; x < width; ++x)
            blurLine(&cover[x], height, width, radius);
    }

    QImage halo = blankPicture(layer.size());
    auto* target = reinterpret_cast<QRgb*>(halo.bits());
    for (size_t i = 0; i < cover.size(); ++i) {
        // Strength saturates before alpha dims: a cover of 100 with strength 2 and alpha 0.5 gives
        // 200, then 100.
        const auto alpha = std::lround(std::clamp(cover[i] * glow.strength, 0.0, 255.0) * glow.alpha);
        target[i] = qPremultiply(static_cast<QRgb>(alpha) << 24 | (glow.color & 0xFFFFFF));
    }
    return halo;
}

/// Paints a node into a picture of its own that stands for `area` of the device.
QImage paintLayer(Node& node, const QTransform& toDevice, const QRect& area, bool silhouette) {
    QImage layer = blankPicture(area.size());
    QPainter painter(&layer);
    // The shift puts the top-left pixel of the area at the layer's origin; the caller draws the
    // layer back at that same corner.
    Renderer(painter, silhouette)
        .paintContent(node, {toDevice * QTransform::fromTranslate(-area.x(), -area.y()), layer.rect()});
    painter.end();
    return layer;
}

QRect pixelsOf(const QRectF& area, const QRect& within) {
    // Cutting first keeps far-off coordinates out of the integer conversion; rounding outward
    // keeps partly covered pixels.
    return (area & QRectF(within)).toAlignedRect();
}

}  // namespace

Renderer::Renderer(QPainter& painter, bool silhouette) : painter_(painter), silhouette_(silhouette) {
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
}

void Renderer::paintContent(Node& node, View view) {
    // A scale of zero shows nothing, and the search for children below needs the inverse.
    if (!view.toDevice.isInvertible())
        return;
    if (node.scrollRect_) {
        // The window's edges round to the nearest pixel. QRect includes its last pixel, hence the
        // minus one: 10.4 to 20.6 becomes pixels 10 to 20.
        const QRectF window = view.toDevice.mapRect(*node.scrollRect_) & QRectF(view.clip);
        view.clip = QRect(window.topLeft().toPoint(), window.bottomRight().toPoint() - QPoint(1, 1));
    }
    if (view.clip.isEmpty())
        return;

    // Comes after the clip test, so that clipped nodes do no work, and before the children are
    // collected, because it may change them.
    node.aboutToPaint();
    // The clip is in device pixels, so it must be set before the node's transform.
    painter_.resetTransform();
    painter_.setClipRect(view.clip);
    painter_.setTransform(view.toDevice);
    painter_.setOpacity(view.opacity);
    if (silhouette_)
        node.paintSilhouette(painter_);
    else
        node.paint(painter_);

    if (const auto* container = dynamic_cast<Container*>(&node)) {
        // One pixel more, for the soft edges of what ends just outside.
        const QRectF area = view.toDevice.inverted().mapRect(QRectF(view.clip.adjusted(-1, -1, 1, 1)));
        for (const auto& child : container->childrenTouching(area))
            paintChild(*child, view);
    }
}

void Renderer::paintChild(Node& node, const View& parentView) {
    // Opacity multiplies down the tree: 0.5 inside 0.5 gives 0.25. A silhouette ignores it, since
    // a mask works by shape alone.
    const double opacity = silhouette_ ? 1 : parentView.opacity * std::min(node.alpha_, 1.0);
    if (opacity <= 0)
        return;
    const View view{node.transform() * parentView.toDevice, parentView.clip, opacity};
    if (node.mask_ || node.glow_)
        paintThroughLayer(node, view, parentView);
    else
        paintContent(node, view);
}

void Renderer::paintThroughLayer(Node& node, const View& view, const View& parentView) {
    // The root of the determinant is the mean scale: doubling both axes gives 4, hence 2, and a
    // blur of 6 spreads 12 pixels. The parent's transform is used because blur is in its
    // coordinates.
    const double pixelsPerUnit = std::sqrt(std::abs(parentView.toDevice.determinant()));
    const int spread =
        node.glow_ ? static_cast<int>(std::clamp(node.glow_->blur * pixelsPerUnit, 0., 256.)) : 0;
    const QTransform maskToDevice = node.mask_ ? node.maskTransform() * view.toDevice : QTransform();

    // A halo inside the clip comes partly from content outside it.
    QRect area = view.clip.adjusted(-spread, -spread, spread, spread);
    area = pixelsOf(parentView.toDevice.mapRect(node.reach()), area);
    if (node.mask_)
        area = pixelsOf(maskToDevice.mapRect(node.mask_->bounds()), area);
    if (area.isEmpty())
        return;

    // The layer is painted without the node's opacity, which is applied once when the layer is
    // drawn back, so overlapping children do not show through each other.
    QImage layer = paintLayer(node, view.toDevice, area, silhouette_);
    if (node.mask_) {
        QPainter cutter(&layer);
        // Keeps the layer's pixels in proportion to the mask's alpha, so soft mask edges stay
        // soft.
        cutter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        cutter.drawImage(0, 0, paintLayer(*node.mask_, maskToDevice, area, true));
    }

    // The layer is already in device pixels. The clip now trims the margin that was added only to
    // feed the halo, which goes beneath the content.
    painter_.resetTransform();
    painter_.setClipRect(view.clip);
    painter_.setOpacity(view.opacity);
    if (node.glow_)
        painter_.drawImage(area.topLeft(), haloOf(layer, *node.glow_, spread));
    painter_.drawImage(area.topLeft(), layer);
}

}  // namespace platform
