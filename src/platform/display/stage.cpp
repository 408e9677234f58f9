/*
 * Paints the tree by rectangles and finds the node under a point. `damage` draws nothing itself;
 * it only asks the host for a repaint. `render` and `snapshot` go through the same `paintArea`, so
 * both show the focus ring. The hit test behind `nodeAt` also decides where pointer events go and
 * which nodes Tab may reach.
 */
#include "platform/display/stage.h"

#include <QPainter>

#include "platform/display/hit_test.h"
#include "platform/display/renderer.h"

namespace platform {
namespace {

constexpr Rgb BACKGROUND = 0x18180C;
constexpr Rgb FOCUS_RING = 0xFFFFFF;
/// Beyond this many separate areas, one pass over their common rectangle is cheaper.
constexpr int MAX_SEPARATE_AREAS = 6;

}  // namespace

Stage::Stage(QSize size) : size_(size) {}

void Stage::init() {
    setName("stage");
    stage_ = this;
    present_ = announced_ = true;
}

void Stage::damage(const QRectF& area) {
    if (!host_ || area.isEmpty())
        return;
    // The margin covers soft edges and artwork that snaps to whole pixels.
    const QRectF shown = area.adjusted(-2, -2, 2, 2) & QRectF({}, size_);
    // Damage wholly off the stage leaves an empty intersection and asks for nothing. The aligned
    // rectangle rounds outwards, so partly covered pixels are included.
    if (!shown.isEmpty())
        host_->repaint(shown.toAlignedRect());
}

void Stage::render(QPainter& painter, const QRegion& area) {
    ++paintCount_;
    for (const QRect& rect : area.rectCount() > MAX_SEPARATE_AREAS ? QRegion(area.boundingRect()) : area)
        paintArea(painter, rect);
}

QImage Stage::snapshot() {
    QImage picture(size_, QImage::Format_RGB32);
    QPainter painter(&picture);
    paintArea(painter, picture.rect());
    painter.end();
    return picture;
}

void Stage::paintArea(QPainter& painter, const QRect& area) {
    painter.save();
    painter.fillRect(area, rgba(BACKGROUND));
    Renderer(painter).paintContent(*this, {QTransform(), area});

    // Drawn after the content so that no node covers it. `stageBounds` is in stage coordinates,
    // hence the reset transform.
    if (const auto node = ringed_.lock()) {
        painter.resetTransform();
        painter.setClipRect(area);
        painter.setOpacity(1);
        painter.setPen(QPen(rgba(FOCUS_RING), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(node->stageBounds(), 8, 8);
    }
    painter.restore();
}

Ptr<Node> Stage::nodeAt(QPointF point) {
    Node* target = HitTest::at(*this, point).target;
    return share(target ? target : this);
}

bool Stage::reaches(const Node& node) {
    return nodeAt(node.stageBounds().center())->isInside(node);
}

void Stage::forgetAbsent() {
    // A node that no longer exists is not absent here: its weak pointer already reads as null.
    const auto isAbsent = [this](const Weak<Node>& watched) {
        const auto node = watched.lock();
        return node && node->stage() != this;
    };
    if (isAbsent(drag_.node))
        drag_ = {};
    // Going through `setFocus` rather than resetting the pointer tells the text input and sends
    // the OUT event.
    if (isAbsent(focus_))
        setFocus(nullptr);
    if (isAbsent(lastFocus_))
        lastFocus_.reset();
}

}  // namespace platform
