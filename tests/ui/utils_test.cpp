/*
 * Checks the small helpers that compute positions, place nodes, edit child lists, destroy widgets
 * and attach click listeners. Placement is tested with plain filled boxes whose odd sizes make
 * rounding visible, and the rest with a widget that logs its calls. Group helpers are given null
 * entries throughout, since they have to pass over them.
 */
#include "support/stage_test.h"
#include "ui/utils/d.h"
#include "ui/utils/e.h"
#include "ui/utils/g.h"
#include "ui/utils/v.h"

namespace ui {
namespace {

using testing::ElementsAre;

Ptr<Container> box(double x, double y, double width, double height) {
    auto node = make<Container>();
    node->fillRect({0, 0, width, height}, 0);
    node->setPosition(x, y);
    return node;
}

TEST(LayoutArithmetic, HalvesRoundDown) {
    EXPECT_EQ(V::deltaMiddle(31, 100), 34);
    // (31 - 100) / 2 is -34.5 and goes down to -35, not towards zero; likewise -22.5 becomes -23
    // below.
    EXPECT_EQ(V::deltaMiddle(100, 31), -35);
    EXPECT_EQ(V::deltaMiddleOffset(5, 31, 100), 39);
    EXPECT_EQ(V::centerPivot(45, 1), -23);
    EXPECT_EQ(V::summMass(), 0);
    EXPECT_EQ(V::summMass(1, 2, 3.5), 6.5);
}

TEST(NodePlacement, AlignsAgainstASibling) {
    const struct {
        void (*align)(const Ptr<Node>&, const Ptr<Node>&, double);
        // The reference box spans 200 to 300 and 400 to 460, the node is 41 x 21 and the offset 3.
        // Linking before the left side gives 200 - 41 - 3 = 156. The variants for a parent use
        // only its size: 100 - 41 - 3 = 56.
        QPointF expected;
    } cases[] = {
        {D::alignRelativeToLeftObjectSide, {203, 0}},
        {D::linkToLeftBefore, {156, 0}},
        {D::alignRightInParent, {56, 0}},
        {D::alignRelativeToRightObjectSide, {256, 0}},
        {D::linkToRightAfter, {303, 0}},
        {D::centerInParent, {32, 0}},
        {D::alignCenterRelativeToObject, {232, 0}},
        {D::alignRelativeTopObjectSide, {0, 403}},
        {D::linkToTopBefore, {0, 376}},
        {D::alignBottomInParent, {0, 36}},
        {D::alignRelativeToBottomObjectSide, {0, 436}},
        {D::linkToBottomAfter, {0, 463}},
        {D::linkByCenterToBottomObjectSide, {0, 447}},
        {D::middleInParent, {0, 22}},
        {D::alignMiddleRelativeToObject, {0, 422}},
        {V::hBindFrom, {303, 400}},
        {V::vBindFrom, {200, 463}},
    };
    for (const auto& [align, expected] : cases) {
        // Each case gets a new node at 0, 0, so a 0 in the expected point shows an axis that the
        // helper leaves alone.
        const auto node = box(0, 0, 41, 21);
        align(box(200, 400, 100, 60), node, 3);
        EXPECT_EQ(node->position(), expected);
    }
}

TEST(NodePlacement, BuildsFormRows) {
    const auto above = box(7, 60, 90, 40), title = box(0, 0, 50, 20), value = box(0, 0, 80, 31);
    D::addLine(above, title, value, 10);
    // The row starts at 60 + 40 + 10 = 110. The title is lower than the value and is centred on
    // it: (31 - 20) / 2 rounds down to 5, hence 115.
    EXPECT_EQ(title->position(), QPointF(0, 115));
    EXPECT_EQ(value->position(), QPointF(52, 110));

    D::addTwoLine(above, title, value, 10, 3, 20, 5);
    EXPECT_EQ(title->position(), QPointF(20, 110));
    // The value goes under the title, 110 + 20 + 3 = 133, and 5 further in than its 20.
    EXPECT_EQ(value->position(), QPointF(25, 133));

    V::setGroupEqualW({value}, above, 2, 10);
    // The x is 7 + 2 and the width 90 - 10; the height and y stay.
    EXPECT_EQ(value->stageBounds(), QRectF(9, 133, 80, 31));
}

TEST(DisplayOperations, TouchOnlyDirectChildrenAndPassOverMissingNodes) {
    const auto parent = make<Container>(), first = make<Container>(), second = make<Container>();
    const auto deep = first->add<Container>("deep");
    // Adding a node again neither doubles it nor moves it to the end.
    D::addGroup(parent.get(), {first, nullptr, second, first});
    D::add(nullptr, first);
    D::remove(nullptr, first);
    // The nested node is not a direct child of the parent, so it keeps its place in first.
    D::removeGroup(parent.get(), {deep, nullptr});
    EXPECT_THAT(parent->children(), ElementsAre(first, second));
    EXPECT_TRUE(D::isChildOf(first.get(), deep));

    D::add(parent.get(), deep);
    EXPECT_THAT(parent->children(), ElementsAre(first, second, deep));
    D::removeGroup(parent.get(), parent->children());
    EXPECT_EQ(parent->childCount(), 0);
}

struct Widget : Container, IDestroyable, IDisplayable {
    // Only logs and does not detach, so a parent that is gone afterwards is the helper's doing.
    void destroy() override { log += "destroyed "; }
    void early() { log += "early "; }
    void late() { log += "late "; }

    QString log;
};

TEST(Destroying, LeavesAWidgetOfAnotherParentWhole) {
    const auto parent = make<Container>();
    const auto widget = parent->add<Widget>("widget");
    G::destroyGroup({nullptr, nullptr});
    G::destroyVisualDestroyable(make<Container>().get(), widget);
    EXPECT_EQ(widget->log, "");

    G::destroyVisualDestroyable(parent.get(), widget);
    EXPECT_EQ(widget->log, "destroyed ");
    EXPECT_EQ(widget->parent(), nullptr);
}

using PointerListeners = support::StageTest;

TEST_F(PointerListeners, KeepPriorityAndPhaseAndPassOverMissingNodes) {
    const auto widget = make<Widget>();
    const auto button = box(0, 0, 40, 40);
    stage->addChild(button);
    E::startGroupListenClick({nullptr, button}, widget.get(), &Widget::late);
    // Added second but with priority 1, so it runs before the listener of the group.
    E::startListenClick(button, widget.get(), &Widget::early, false, 1);
    tap(button);
    EXPECT_EQ(std::exchange(widget->log, {}), "early late ");

    E::stopGroupListenClick({nullptr, button}, widget.get(), &Widget::early);
    // The listener was added for the other phase, so this removes nothing and it still answers the
    // second tap.
    E::stopListenClick(button, widget.get(), &Widget::late, true);
    tap(button);
    EXPECT_EQ(widget->log, "late ");
}

}  // namespace
}  // namespace ui
