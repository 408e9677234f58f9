/*
 * Moves and resizes nodes in place, taking the measures from a reference node or from a plain
 * width.
 */
#include "ui/utils/v.h"

namespace ui {

// With an offset other than 0, `from` must stay out of `arr`, because its position is read again
// for each node.
void V::setEqualX(const NodeList& arr, const Ptr<Node>& from, int offset) {
    for (const auto& node : arr)
        node->setX(from->x() + offset);
}

void V::setEqualXH(const NodeList& arr, const Ptr<Node>& from, int offset, int shrink) {
    for (const auto& node : arr) {
        node->setX(from->x() + offset);
        node->setWidth(from->width() - shrink);
    }
}

void V::setGroupEqualW(const NodeList& arr, const Ptr<Node>& from, int offset, int shrink) {
    setEqualXH(arr, from, offset, shrink);
}

void V::setGroupEqualWValue(const NodeList& arr, double value, int offset, int shrink) {
    for (const auto& node : arr) {
        // There is no reference node here, so the offset itself becomes the x position.
        node->setX(offset);
        node->setWidth(value - shrink);
    }
}

void V::hBindFrom(const Ptr<Node>& from, const Ptr<Node>& to, double offsetX) {
    to->setPosition(from->x() + from->width() + offsetX, from->y());
}

void V::vBindFrom(const Ptr<Node>& from, const Ptr<Node>& to, double offsetY) {
    to->setPosition(from->x(), from->y() + from->height() + offsetY);
}

}  // namespace ui
