// A node drawn from filled paths.
#pragma once

#include <vector>

#include <QBrush>
#include <QPainterPath>

#include "platform/display/node.h"

namespace platform {

/// A fully transparent fill still counts for bounds and for the pointer. A bare shape takes no pointer
/// events of its own; a `Container`, which can be drawn on as well, does.
class Shape : public Node {
public:
    Shape() { setPointerEnabled(false); }

    void fill(const QPainterPath& path, const QBrush& brush);
    void fillRect(const QRectF& rect, Rgb color, double alpha = 1);
    void fillRoundedRect(const QRectF& rect, double radius, Rgb color, double alpha = 1);
    void clearDrawing();
    /// The extent of the fills alone, in the node's own coordinates.
    QRectF drawnBounds() const { return drawnBounds_; }

protected:
    QRectF contentBounds() const override { return drawnBounds_; }
    bool hitsContent(QPointF point) const override;
    void paint(QPainter& painter) const override;
    void paintSilhouette(QPainter& painter) const override;

private:
    struct Fill {
        QPainterPath path;
        QBrush brush;
        bool isRect = false;
    };

    void add(Fill fill);

    std::vector<Fill> fills_;
    QRectF drawnBounds_;
};

}  // namespace platform
