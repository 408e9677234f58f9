#include <random>

#include <QPainter>

#include "platform/display/bitmap.h"
#include "platform/display/picture.h"
#include "platform/window/window.h"
#include "support/stage_test.h"

namespace platform {
namespace {

using testing::ElementsAre;

constexpr Rgb RED = 0xFF0000;
constexpr Rgb BLUE = 0x0000FF;

Ptr<Container> box(Container& parent, const QRectF& place, Rgb color = RED, double alpha = 1) {
    const auto node = parent.add<Container>("box");
    node->fillRect({{}, place.size()}, color, alpha);
    node->setPosition(place.x(), place.y());
    return node;
}

class Display : public support::StageTest {};

TEST_F(Display, SizesReadBackExactlyAndSurviveZeroAndNaN) {
    const auto node = box(*stage, {0, 0, 49, 49});
    for (int width = 0; width < 300; ++width) {
        node->setWidth(width);
        ASSERT_EQ(node->width(), width);
    }
    node->setX(std::nan(""));
    node->setHeight(std::nan(""));
    EXPECT_EQ(node->stageBounds().topLeft(), QPointF(0, 0));
    EXPECT_EQ(node->height(), 49);

    const auto empty = make<Container>();
    empty->setWidth(10);
    EXPECT_EQ(empty->scaleX(), 1);
}

TEST_F(Display, ThePointerReachesTheTopmostNodeThatTakesIt) {
    const auto group = stage->add<Container>("group");
    const auto below = box(*group, {0, 0, 100, 100});
    const auto above = box(*group, {50, 50, 100, 100}, RED, 0);

    EXPECT_EQ(stage->nodeAt({60, 60}), above);
    above->setPointerEnabled(false);
    EXPECT_EQ(stage->nodeAt({60, 60}), below);
    EXPECT_EQ(stage->nodeAt({120, 120}), group);
    EXPECT_EQ(stage->nodeAt({10, 120}), stage);
    group->setPointerChildren(false);
    EXPECT_EQ(stage->nodeAt({10, 10}), group);
    group->setVisible(false);
    EXPECT_EQ(stage->nodeAt({10, 10}), stage);
}

TEST_F(Display, AClickNeedsPressAndReleaseOnOneNodeButTheStageHearsEveryRelease) {
    const auto node = box(*stage, {0, 0, 100, 100});
    QStringList trace;
    for (const char* type : {PointerEvent::OVER, PointerEvent::OUT, PointerEvent::CLICK})
        node->on(type, owner, [&, type] { trace.append(type); });
    stage->on(PointerEvent::UP, owner, [&] { trace.append("release"); }, {.capture = true});

    tap(node);
    stage->pressPointer({10, 10});
    stage->releasePointer({300, 300});
    EXPECT_THAT(trace, ElementsAre("pointerOver", "release", "click", "pointerOut", "release"));
}

TEST_F(Display, ScrollRectanglesAndMasksCutBothPictureAndPointer) {
    const auto list = stage->add<Container>("list");
    box(*list, {0, 0, 50, 100});
    const auto second = box(*list, {0, 100, 50, 100}, BLUE);
    list->setScale(2);
    list->setScrollRect(QRectF(0, 90, 50, 30));
    EXPECT_EQ(list->height(), 60);
    EXPECT_EQ(colorAt(10, 19), RED);
    EXPECT_EQ(colorAt(10, 20), BLUE);
    EXPECT_NE(colorAt(10, 60), BLUE);
    EXPECT_EQ(stage->nodeAt({10, 30}), second);
    EXPECT_EQ(stage->nodeAt({10, 70}), stage);

    const auto photo = box(*stage, {200, 0, 100, 100});
    const auto mask = stage->add<Shape>("mask");
    mask->fillRoundedRect({200, 0, 100, 100}, 50, BLUE, 0);
    photo->setMask(mask);
    EXPECT_EQ(colorAt(250, 50), RED);
    EXPECT_NE(colorAt(203, 3), RED);
    EXPECT_EQ(stage->nodeAt({250, 50}), photo);
    EXPECT_EQ(stage->nodeAt({203, 3}), stage);
}

TEST_F(Display, ADraggedNodeKeepsItsGripInsideItsLimits) {
    const auto holder = stage->add<Container>("holder");
    holder->setScale(2);
    const auto knob = box(*holder, {5, 0, 10, 10});
    knob->on(PointerEvent::DOWN, owner, [&] { knob->startDrag(QRectF(5, 0, 0, 40)); });

    stage->pressPointer({14, 8});
    stage->movePointer({90, 58});
    EXPECT_EQ(knob->position(), QPointF(5, 25));
    stage->movePointer({0, 400});
    EXPECT_EQ(knob->position(), QPointF(5, 40));
    knob->removeFromParent();
    stage->movePointer({0, 0});
    EXPECT_EQ(knob->y(), 40);
}

TEST_F(Display, TabFollowsTheIndexesAndSkipsWhatIsCovered) {
    std::vector<Ptr<Container>> buttons;
    for (const int index : {2, 1, 0}) {
        buttons.push_back(box(*stage, {index * 100.0, 0, 50, 50}));
        buttons.back()->setTabIndex(index);
    }
    box(*stage, {100, 0, 50, 50}, 0, 0.7);
    int clicks = 0;
    buttons[0]->on(PointerEvent::CLICK, owner, [&] { ++clicks; });

    key(Qt::Key_Tab);
    EXPECT_EQ(stage->focus(), buttons[2]);
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    buttons[0]->removeFromParent();
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST_F(Display, TheLastFocusOutlastsAClearButNotItsNode) {
    const auto first = box(*stage, {0, 0, 50, 50});
    const auto second = box(*stage, {100, 0, 50, 50});
    stage->setFocus(first);
    stage->setFocus(nullptr);
    EXPECT_EQ(stage->lastFocus(), first);
    stage->setFocus(second);
    stage->pressPointer({300, 300});
    stage->releasePointer({300, 300});
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(stage->lastFocus(), second);
    second->removeFromParent();
    EXPECT_EQ(stage->lastFocus(), nullptr);
}

TEST_F(Display, AGlowSurroundsItsNodeAndANodeDrawsIntoAPicture) {
    const auto node = box(*stage, {100, 100, 20, 20});
    node->setGlow(Glow{.color = BLUE, .blur = 6, .strength = 5});
    EXPECT_EQ(colorAt(110, 110), RED);
    EXPECT_EQ(colorAt(99, 110), BLUE);
    EXPECT_EQ(colorAt(92, 110), colorAt(0, 0));

    QImage picture = blankPicture({50, 50});
    drawInto(picture, *node, QTransform::fromScale(2, 2));
    EXPECT_EQ(picture.pixel(39, 39), 0xFF000000 | RED);
    EXPECT_EQ(picture.pixel(41, 41), 0u);
}

TEST_F(Display, RowsOutsideTheClipAreNeverVisited) {
    struct Row : Container {
        void aboutToPaint() override { seen = true; }
        bool seen = false;
    };
    const auto list = stage->add<Container>("list");
    list->setScrollRect(QRectF(0, 4005, 100, 20));
    for (int i = 0; i < 1000; ++i)
        list->add<Row>("row")->fillRect({0, i * 10.0, 100, 10}, RED);
    stage->snapshot();
    EXPECT_EQ(std::ranges::count_if(list->children(), [](const auto& row) { return as<Row>(row)->seen; }), 3);
}

/// The largest difference between two pictures in any channel of any pixel.
int difference(const QImage& first, const QImage& second) {
    int largest = 0;
    for (qsizetype i = 0; i < first.sizeInBytes(); ++i)
        largest = std::max(largest, std::abs(first.constBits()[i] - second.constBits()[i]));
    return largest;
}

TEST(Repainting, OfChangedAreasAloneAlwaysGivesTheWholePicture) {
    struct Screen : StageHost {
        void repaint(const QRect& area) override { dirty += area; }
        QRegion dirty;
    } screen;
    const auto stage = make<Stage>(QSize(120, 120));
    stage->setHost(&screen);
    QImage shown = stage->snapshot();

    std::mt19937 random(7);
    const auto below = [&](size_t limit) { return static_cast<int>(random() % limit); };
    std::vector<Ptr<Container>> nodes;
    for (int i = 0; i < 10; ++i)
        nodes.push_back(box(*stage, {i * 8.0, i * 5.0, 30, 20}, random()));
    const auto mask = make<Shape>();
    mask->fillRect({5, 5, 40, 30}, 0);

    for (int step = 0; step < 600; ++step) {
        const auto node = nodes[below(nodes.size())];
        const auto other = nodes[below(nodes.size())];
        const bool flag = below(3) > 0;
        const std::function<void()> changes[] = {
            [&] { node->setPosition(below(60), below(60)); },
            [&] { node->setScale(flag ? 1 : 2); },
            [&] { node->setVisible(flag); },
            [&] { node->setAlpha(flag ? 1 : 0.5); },
            [&] { node->setGlow(flag ? std::nullopt : std::optional(Glow{BLUE})); },
            [&] { node->setScrollRect(flag ? std::nullopt : std::optional(QRectF(below(9), 3, 25, 25))); },
            [&] { node->setMask(flag ? mask : nullptr); },
            [&] { mask->setX(below(30)); },
            [&] { node->removeFromParent(); },
            [&] { stage->addChildAt(node, below(5)); },
            [&] { other->isInside(*node) ? stage->addChild(node) : other->addChild(node); },
        };
        changes[below(std::size(changes))]();

        QPainter painter(&shown);
        stage->render(painter, std::exchange(screen.dirty, {}));
        ASSERT_LE(difference(shown, stage->snapshot()), 2) << "step " << step;
    }
}

TEST_F(Display, AWindowRepaintsOnlyAfterAChange) {
    const auto node = box(*stage, {0, 0, 50, 50});
    Window window(stage, "test");
    ASSERT_TRUE(support::eventually([&] { return stage->paintCount() > 0; }));
    window.screenshot();
    const int paints = stage->paintCount();

    node->setPosition(0, 0);
    stage->movePointer({10, 10});
    Clock::advance(1min);
    window.screenshot();
    EXPECT_EQ(stage->paintCount(), paints);
    EXPECT_TRUE(Clock::isIdle());

    node->setX(100);
    EXPECT_EQ(window.screenshot().pixel(110, 10), 0xFF000000 | RED);
    EXPECT_EQ(stage->paintCount(), paints + 1);
}

}  // namespace
}  // namespace platform
