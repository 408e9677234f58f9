/*
 * Searches a branch from the top child down, mapping the point into each child's coordinates,
 * until a node takes the pointer.
 */
#include "platform/display/hit_test.h"

#include "platform/display/container.h"

namespace platform {

HitTest::Result HitTest::at(Node& node, QPointF point) {
    if (node.scrollRect_ && !node.scrollRect_->contains(point))
        return {};
    // Only the mask's coverage counts, so one that takes no pointer still clips.
    if (node.mask_ && !at(*node.mask_, node.maskTransform().inverted().map(point)).covered)
        return {};

    bool covered = node.hitsContent(point);
    if (const auto* container = dynamic_cast<Container*>(&node)) {
        // An empty rectangle intersects nothing, so the point gets a tiny size.
        constexpr double HAIR = 1e-3;
        const auto children = container->childrenTouching({point, QSizeF(HAIR, HAIR)});
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            const Result hit = at(**child, (*child)->transform().inverted().map(point));
            if (hit.target && container->pointerChildren_)
                return hit;
            covered |= hit.covered;
        }
    }
    return {covered, covered && node.pointerEnabled_ ? &node : nullptr};
}

}  // namespace platform
