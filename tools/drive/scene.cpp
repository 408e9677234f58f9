/*
 * Reduces the display tree to the nodes of which something still shows, each with its clipped area
 * and the number of sightings under it. `look` starts at the stage, and `collect` goes down from
 * there, handing each child its parent's transform and clip. The outcome is a flat list in tree
 * order, so a node and all that shows inside it form one unbroken run. `describeTree` walks
 * separately, without any clipping, and therefore reports hidden nodes too.
 */
#include "drive/scene.h"

#include "platform/text/text_field.h"

namespace drive {
namespace {

// The node must have a mask. A mask outside the tree has no place on the stage, so its bounds are
// read as coordinates of the masked node's parent.
QRectF maskArea(const Node& node) {
    const Node& mask = *node.mask();
    return mask.parent() ? mask.stageBounds() : node.parent()->stageTransform().mapRect(mask.stageBounds());
}

/// Adds the visible part of a branch to `seen` and gives its area. A container's own bounds would not do:
/// they take in hidden children.
QRectF collect(const Ptr<Node>& node, const QTransform& parentToStage, QRectF clip,
               std::vector<Sighting>& seen) {
    if (!node->visible() || node->isMask())
        return {};
    const QTransform toStage = node->transform() * parentToStage;
    if (node->scrollRect())
        clip &= toStage.mapRect(*node->scrollRect());
    if (node->mask() && node->parent())
        clip &= maskArea(*node);

    // The place is taken before the children are visited, so that the parent comes first; area and
    // count are known only afterwards.
    const size_t index = seen.size();
    seen.push_back({node});
    const auto container = as<Container>(node);
    QRectF area = clip & toStage.mapRect(container ? container->drawnBounds() : node->bounds());
    if (container) {
        for (const auto& child : container->children())
            area |= collect(child, toStage, clip, seen);
    }

    // Nothing shows, so the node and whatever was added after it go. Otherwise, a node at 4 in a
    // list grown to 8 has 8 - 4 - 1 = 3 descendants.
    if (area.isEmpty())
        seen.resize(index);
    else
        seen[index] = {node, area, seen.size() - index - 1};
    return area;
}

Value listOf(const QRectF& rect) {
    Value sides = Value::list();
    for (const double number : {rect.x(), rect.y(), rect.width(), rect.height()})
        sides.append(std::round(number * 100) / 100);
    return sides;
}

}  // namespace

std::vector<Sighting> look(const Ptr<Stage>& stage) {
    const QRectF whole(QPointF(), stage->size());
    std::vector<Sighting> seen;
    collect(stage, {}, whole, seen);
    if (seen.empty())
        seen.push_back({stage});
    // The stage counts in full even where nothing is drawn, and it is there even if `collect`
    // dropped it, so callers can rely on a first entry.
    seen.front().area = whole;
    return seen;
}

std::optional<QString> shownText(const Ptr<Node>& node) {
    const auto field = as<TextField>(node);
    return field ? std::optional(field->shownText()) : std::nullopt;
}

QString pathOf(const Node& node) {
    QString path = node.name().isEmpty() ? node.className() : node.name();
    for (const Node* above = node.parent(); above && above != node.stage(); above = above->parent()) {
        if (!above->name().isEmpty())
            path.prepend(above->name() + '/');
    }
    return path;
}

Value describeTree(const Ptr<Node>& node) {
    const auto stage = as<Stage>(node);
    const QRectF bounds = stage ? QRectF(QPointF(), stage->size()) : node->stageBounds();
    Value entry =
        Value::record({{"name", node->name()}, {"class", node->className()}, {"bounds", listOf(bounds)}});
    if (!node->visible())
        entry.set("visible", false);
    if (const auto text = shownText(node))
        entry.set("text", *text);
    if (const auto container = as<Container>(node); container && container->childCount() > 0) {
        Value children = Value::list();
        for (const auto& child : container->children())
            children.append(describeTree(child));
        entry.set("children", children);
    }
    return entry;
}

}  // namespace drive
