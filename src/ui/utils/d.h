// One-line operations on the display tree: adding, removing, scaling and aligning nodes, and form rows.
#pragma once

#include "platform/display/container.h"
#include "ui/utils/node_list.h"

namespace ui {

class D {
public:
    D() = delete;

    // Adding and removing. These five pass over a missing parent or child.
    static bool isChildOf(const Container* parent, const Ptr<Node>& child);
    /// A direct child keeps its place in the order.
    static void add(Container* parent, const Ptr<Node>& child);
    static void addGroup(Container* parent, const NodeList& list);
    static void remove(Container* parent, const Ptr<Node>& child);
    static void removeGroup(Container* parent, const NodeList& list);

    static Ptr<Node> getObjectByName(const Container* parent, const QString& name);
    static void scale(const Ptr<Node>& obj, double factor);
    static void scaleGroup(const NodeList& list, double factor);
    static void showGroup(const NodeList& list);
    static void setX(const NodeList& list, double value);
    static void setY(const NodeList& list, double value);

    // Each of these sets the x of `to`. `parent` is only a reference: a sibling where its position counts.
    static void alignLeft(const Ptr<Node>& to, double offsetLeft = 0);
    static void alignRelativeToLeftObjectSide(const Ptr<Node>& parent, const Ptr<Node>& to,
                                              double offsetLeft = 0);
    static void linkToLeftBefore(const Ptr<Node>& object, const Ptr<Node>& to, double offset = 0);
    static void alignRightInValue(double value, const Ptr<Node>& to, double offsetRight = 0);
    static void alignRightInParent(const Ptr<Node>& parent, const Ptr<Node>& to, double offsetRight = 0);
    static void alignRelativeToRightObjectSide(const Ptr<Node>& parent, const Ptr<Node>& to,
                                               double offsetRight = 0);
    static void linkToRightAfter(const Ptr<Node>& object, const Ptr<Node>& to, double offset = 0);
    static void centerInValue(double value, const Ptr<Node>& to, double offset = 0);
    static void centerGroupInValue(double value, const NodeList& list, double offset = 0);
    static void centerInParent(const Ptr<Node>& parent, const Ptr<Node>& to, double offset = 0);
    static void alignCenterRelativeToObject(const Ptr<Node>& parent, const Ptr<Node>& to, double offset = 0);

    // Each of these sets the y of `to`.
    static void alignTop(const Ptr<Node>& to, double offsetTop = 0);
    static void alignRelativeTopObjectSide(const Ptr<Node>& parent, const Ptr<Node>& to,
                                           double offsetTop = 0);
    static void linkToTopBefore(const Ptr<Node>& target, const Ptr<Node>& to, double offset = 0);
    static void alignBottomInValue(double value, const Ptr<Node>& to, double offsetBottom = 0);
    static void alignBottomInParent(const Ptr<Node>& parent, const Ptr<Node>& to, double offsetBottom = 0);
    static void alignRelativeToBottomObjectSide(const Ptr<Node>& parent, const Ptr<Node>& to,
                                                double offsetBottom = 0);
    static void linkToBottomAfter(const Ptr<Node>& target, const Ptr<Node>& to, double offset = 0);
    static void linkByCenterToBottomObjectSide(const Ptr<Node>& parent, const Ptr<Node>& to,
                                               double offsetBottom = 0);
    static void middleInValue(double value, const Ptr<Node>& to, double offset = 0);
    static void middleInParent(const Ptr<Node>& parent, const Ptr<Node>& to, double offset = 0);
    static void alignMiddleRelativeToObject(const Ptr<Node>& parent, const Ptr<Node>& to, double offset = 0);

    /// A form row below `from`: a caption and its value side by side, each centred on the row.
    static void addLine(const Ptr<Node>& from, const Ptr<Node>& title, const Ptr<Node>& value,
                        double offset = 0, double gap = 2, double xPos = 0);
    /// The same with the value below its caption.
    static void addTwoLine(const Ptr<Node>& from, const Ptr<Node>& title, const Ptr<Node>& value,
                           double offset = 0, double gap = 0, double xPos = 0, double xOffest = 0);
};

}  // namespace ui
