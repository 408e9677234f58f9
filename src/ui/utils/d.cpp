#include "ui/utils/d.h"

#include <algorithm>

#include "ui/base/half.h"

namespace ui {

bool D::isChildOf(const Container* parent, const Ptr<Node>& child) {
    return parent && parent->hasChild(child);
}

void D::add(Container* parent, const Ptr<Node>& child) {
    if (parent && child && !parent->hasChild(child))
        parent->addChild(child);
}

void D::addGroup(Container* parent, const NodeList& list) {
    for (const auto& node : list)
        add(parent, node);
}

void D::remove(Container* parent, const Ptr<Node>& child) {
    if (parent)
        parent->removeChild(child);
}

void D::removeGroup(Container* parent, const NodeList& list) {
    // The list may be the parent's own list of children.
    for (const auto& node : NodeList(list))
        remove(parent, node);
}

Ptr<Node> D::getObjectByName(const Container* parent, const QString& name) {
    return parent->childByName(name);
}

void D::scale(const Ptr<Node>& obj, double factor) {
    obj->setScale(factor);
}

void D::scaleGroup(const NodeList& list, double factor) {
    for (const auto& node : list)
        scale(node, factor);
}

void D::showGroup(const NodeList& list) {
    for (const auto& node : list)
        node->setVisible(true);
}

void D::setX(const NodeList& list, double value) {
    for (const auto& node : list)
        node->setX(value);
}

void D::setY(const NodeList& list, double value) {
    for (const auto& node : list)
        node->setY(value);
}

void D::alignLeft(const Ptr<Node>& to, double offsetLeft) {
    to->setX(offsetLeft);
}

void D::alignRelativeToLeftObjectSide(const Ptr<Node>& parent, const Ptr<Node>& to, double offsetLeft) {
    to->setX(parent->x() + offsetLeft);
}

void D::linkToLeftBefore(const Ptr<Node>& object, const Ptr<Node>& to, double offset) {
    alignRightInValue(object->x(), to, offset);
}

void D::alignRightInValue(double value, const Ptr<Node>& to, double offsetRight) {
    to->setX(value - to->width() - offsetRight);
}

void D::alignRightInParent(const Ptr<Node>& parent, const Ptr<Node>& to, double offsetRight) {
    alignRightInValue(parent->width(), to, offsetRight);
}

void D::alignRelativeToRightObjectSide(const Ptr<Node>& parent, const Ptr<Node>& to, double offsetRight) {
    alignRightInValue(parent->x() + parent->width(), to, offsetRight);
}

void D::linkToRightAfter(const Ptr<Node>& object, const Ptr<Node>& to, double offset) {
    to->setX(object->x() + object->width() + offset);
}

void D::centerInValue(double value, const Ptr<Node>& to, double offset) {
    to->setX(half(value - to->width()) + offset);
}

void D::centerGroupInValue(double value, const NodeList& list, double offset) {
    for (const auto& node : list)
        centerInValue(value, node, offset);
}

void D::centerInParent(const Ptr<Node>& parent, const Ptr<Node>& to, double offset) {
    centerInValue(parent->width(), to, offset);
}

void D::alignCenterRelativeToObject(const Ptr<Node>& parent, const Ptr<Node>& to, double offset) {
    centerInValue(parent->width(), to, parent->x() + offset);
}

void D::alignTop(const Ptr<Node>& to, double offsetTop) {
    to->setY(offsetTop);
}

void D::alignRelativeTopObjectSide(const Ptr<Node>& parent, const Ptr<Node>& to, double offsetTop) {
    to->setY(parent->y() + offsetTop);
}

void D::linkToTopBefore(const Ptr<Node>& target, const Ptr<Node>& to, double offset) {
    alignBottomInValue(target->y(), to, offset);
}

void D::alignBottomInValue(double value, const Ptr<Node>& to, double offsetBottom) {
    to->setY(value - to->height() - offsetBottom);
}

void D::alignBottomInParent(const Ptr<Node>& parent, const Ptr<Node>& to, double offsetBottom) {
    alignBottomInValue(parent->height(), to, offsetBottom);
}

void D::alignRelativeToBottomObjectSide(const Ptr<Node>& parent, const Ptr<Node>& to, double offsetBottom) {
    alignBottomInValue(parent->y() + parent->height(), to, offsetBottom);
}

void D::linkToBottomAfter(const Ptr<Node>& target, const Ptr<Node>& to, double offset) {
    to->setY(target->y() + target->height() + offset);
}

void D::linkByCenterToBottomObjectSide(const Ptr<Node>& parent, const Ptr<Node>& to, double offsetBottom) {
    to->setY(parent->y() + parent->height() - (half(to->height()) + offsetBottom));
}

void D::middleInValue(double value, const Ptr<Node>& to, double offset) {
    to->setY(half(value - to->height()) + offset);
}

void D::middleInParent(const Ptr<Node>& parent, const Ptr<Node>& to, double offset) {
    middleInValue(parent->height(), to, offset);
}

void D::alignMiddleRelativeToObject(const Ptr<Node>& parent, const Ptr<Node>& to, double offset) {
    middleInValue(parent->height(), to, parent->y() + offset);
}

void D::addLine(const Ptr<Node>& from, const Ptr<Node>& title, const Ptr<Node>& value, double offset,
                double gap, double xPos) {
    const double top = from->y() + from->height() + offset;
    const double rowHeight = std::max(title->height(), value->height());
    middleInValue(rowHeight, title, top);
    middleInValue(rowHeight, value, top);
    title->setX(xPos);
    linkToRightAfter(title, value, gap);
}

void D::addTwoLine(const Ptr<Node>& from, const Ptr<Node>& title, const Ptr<Node>& value, double offset,
                   double gap, double xPos, double xOffest) {
    linkToBottomAfter(from, title, offset);
    title->setX(xPos);
    linkToBottomAfter(title, value, gap);
    value->setX(xPos + xOffest);
}

}  // namespace ui
