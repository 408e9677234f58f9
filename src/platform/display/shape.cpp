/*
 * Holds a list of filled paths and paints them in the order they were added, so later ones lie on
 * top. Adding and clearing run through change, which keeps the joined bounds, the cached reach and
 * the stage's repaint area in step with the list.
 */
#include "platform/display/shape.h"

#include <algorithm>

#include <QPainter>

namespace platform {

void Shape::fill(const QPainterPath& path, const QBrush& brush) {
    add({path, brush});
}

void Shape::fillRect(const QRectF& rect, Rgb color, double alpha) {
    QPainterPath path;
    path.addRect(rect);
    add({path, rgba(color, alpha), true});
}

void Shape::fillRoundedRect(const QRectF& rect, double radius, Rgb color, double alpha) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    fill(path, rgba(color, alpha));
}

void Shape::add(Fill fill) {
    change([&] {
        // Must read the path before the fill is moved into the list.
        drawnBounds_ |= fill.path.boundingRect();
        fills_.push_back(std::move(fill));
    });
}

void Shape::clearDrawing() {
    if (fills_.empty())
        return;
    change([&] {
        fills_.clear();
        drawnBounds_ = {};
    });
}

bool Shape::hitsContent(QPointF point) const {
    return std::ranges::any_of(fills_, [&](const Fill& fill) { return fill.path.contains(point); });
}

void Shape::paint(QPainter& painter) const {
    for (const Fill& fill : fills_) {
        // Only a solid brush can be judged by its single colour; a gradient or texture is painted
        // regardless.
        if (fill.brush.style() == Qt::SolidPattern && fill.brush.color().alpha() == 0)
            continue;
        // Upright rectangles snap to pixels: that is sharper, and much faster for a full-screen shade.
        if (fill.isRect && !painter.transform().isRotating()) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillRect(fill.path.boundingRect(), fill.brush);
            // Renderer sets this hint once for the whole branch, so it must be restored for what
            // follows.
            painter.setRenderHint(QPainter::Antialiasing, true);
        } else {
            painter.fillPath(fill.path, fill.brush);
        }
    }
}

void Shape::paintSilhouette(QPainter& painter) const {
    // Opaque black whatever the brush, so that even a transparent fill masks fully.
    for (const Fill& fill : fills_)
        painter.fillPath(fill.path, Qt::black);
}

}  // namespace platform
