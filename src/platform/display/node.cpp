/*
 * Keeps the geometry, mask links and repaint bookkeeping of one element in the display tree.
 * Changes to what is shown run through change, which reports the old area to the stage, applies
 * the change, drops the cached reach here and in the ancestors, and reports the new area. A mask
 * and the node it serves point at each other, and setMask keeps both ends in step.
 */
#include "platform/display/node.h"

#include <cmath>

#include "platform/display/stage.h"

namespace platform {
namespace {

int liveNodes = 0;

/// A node stretched to 120 must read 120 and not 119.99999, because layouts cut fractions off.
double withoutRoundingNoise(double length) {
    // Six decimals survive: 119.99999999 becomes 120, while 12.5 stays as it is.
    return std::round(length * 1e6) / 1e6;
}

}  // namespace

Node::Node() {
    ++liveNodes;
}

Node::~Node() {
    // Others may still hold the mask after this node is gone, so its back pointer must not dangle.
    if (mask_)
        mask_->masked_ = nullptr;
    --liveNodes;
}

int Node::liveCount() {
    return liveNodes;
}

void Node::removeFromParent() {
    if (parent_)
        parent_->removeChild(share(this));
}

bool Node::isInside(const Node& other) const {
    return this == &other || (parent_ && parent_->isInside(other));
}

EventDispatcher* Node::eventParent() const {
    return parent_;
}

void Node::setNumber(double& field, double value) {
    if (std::isfinite(value))
        setProperty(field, value);
}

void Node::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void Node::setScale(double scale) {
    setScaleX(scale);
    setScaleY(scale);
}

double Node::width() const {
    return withoutRoundingNoise(transform().mapRect(bounds()).width());
}

double Node::height() const {
    return withoutRoundingNoise(transform().mapRect(bounds()).height());
}

void Node::setWidth(double width) {
    // Content without width cannot be stretched, so its scale stays. A natural width of 50 set to
    // 120 gives a scale of 2.4; a negative width counts as 0.
    if (const double natural = bounds().width(); natural > 0)
        setNumber(scaleX_, std::max(width, 0.0) / natural);
}

void Node::setHeight(double height) {
    if (const double natural = bounds().height(); natural > 0)
        setNumber(scaleY_, std::max(height, 0.0) / natural);
}

void Node::setSize(double width, double height) {
    setWidth(width);
    setHeight(height);
}

QTransform Node::transform() const {
    // The step added last acts first: scroll offset, scale, rotation, position. With x 100, scale
    // 2 and a scroll rectangle starting at 30, the content's 30 lands on 100 and its 40 on 120.
    QTransform result = QTransform::fromTranslate(x_, y_).rotate(rotation_).scale(scaleX_, scaleY_);
    if (scrollRect_)
        result.translate(-scrollRect_->x(), -scrollRect_->y());
    return result;
}

QTransform Node::stageTransform() const {
    return parent_ ? transform() * parent_->stageTransform() : transform();
}

void Node::setScrollRect(const std::optional<QRectF>& rect) {
    // One sum tests all four numbers, since an infinity or NaN in x, y, width or height makes it
    // non-finite.
    if (!rect || std::isfinite(rect->right() + rect->bottom()))
        setProperty(scrollRect_, rect);
}

void Node::setMask(Ptr<Node> mask) {
    if (mask == mask_)
        return;
    if (mask && isInside(*mask))
        throw std::logic_error("A node cannot be masked by itself or by an ancestor");
    // A mask serves one node, so its former user gives it up first, which also clears the mask's
    // back pointer.
    if (mask && mask->masked_)
        mask->masked_->setMask(nullptr);
    if (mask_)
        mask_->change([&] { mask_->masked_ = nullptr; });
    // The argument is moved from here on; the code below must use the field.
    change([&] { mask_ = std::move(mask); });
    if (mask_)
        mask_->change([&] { mask_->masked_ = this; });
}

QTransform Node::maskTransform() const {
    // A mask without a parent is placed like a sibling: with the mask at x 10 and this node at x
    // 30, its origin falls on -20 here.
    return mask_->parent_ ? mask_->stageTransform() * stageTransform().inverted()
                          : mask_->transform() * transform().inverted();
}

QPointF Node::pointerPosition() const {
    return stage_ ? fromStage(stage_->pointer()) : QPointF();
}

void Node::startDrag(const std::optional<QRectF>& limits) {
    if (stage_ && parent_)
        stage_->drag_ = {share(this), position() - parent_->pointerPosition(), limits};
}

void Node::stopDrag() {
    // Another node may be the one being dragged, and that drag must go on.
    if (stage_ && stage_->drag_.node.lock().get() == this)
        stage_->drag_ = {};
}

QRectF Node::reach() const {
    if (!reach_)
        reach_ = reachInParent(scrollRect_ ? *scrollRect_ : contentReach());
    return *reach_;
}

QRectF Node::reachInParent(QRectF area) const {
    if (scrollRect_)
        area &= *scrollRect_;
    // Leaves before the halo is added, because an empty area would otherwise grow into a visible
    // one.
    if (area.isEmpty())
        return {};
    const double halo = glow_ ? glow_->blur : 0;
    return transform().mapRect(area).adjusted(-halo, -halo, halo, halo);
}

void Node::forgetReach() {
    reach_.reset();
    if (parent_) {
        parent_->forgetBandOf(*this);
        parent_->forgetReach();
    }
}

void Node::repaint() const {
    // A mask outside the tree has no stage to report to, but changing it alters what the masked
    // node shows.
    if (masked_ && !parent_)
        masked_->repaint();
    if (!stage_ || (!visible_ && !masked_))
        return;
    // Each ancestor converts the area to its own parent's coordinates and cuts it to its scroll
    // rectangle; a hidden ancestor empties it and ends the climb.
    QRectF area = reach();
    for (const Node* ancestor = parent_; ancestor && !area.isEmpty(); ancestor = ancestor->parent_)
        area = ancestor->visible_ ? ancestor->reachInParent(area) : QRectF();
    stage_->damage(area);
}

}  // namespace platform
