/*
 * Tests the buttons that wrap a piece of content, either a given node or a caption turned into a
 * label. The content plus padding sets the least size, and the options say where the content
 * stands in a larger one. Options are read from the caller's record at each render, unless the
 * last constructor argument asks for a copy. Presses and taps are sent through the stage.
 */
#include "platform/symbols/symbol.h"
#include "support/stage_test.h"
#include "ui/buttons/ui_button_v2.h"
#include "ui/text/ui_label_v2.h"

namespace ui {
namespace {

using ContentButton = support::StageTest;

// Gives content of an exact size, so that expected places do not depend on a font.
Ptr<Container> block(double width, double height) {
    auto node = make<Container>();
    node->fillRect({0, 0, width, height}, 0);
    return node;
}

Ptr<UIButtonV2Options> goldStyle() {
    const UIContainerOptions box{
        .backgroundSkin = "iosbtnbg_mc", .supportBgSize = true, .containerWidth = 120};
    return shared(UIButtonV2Options(shared(box), shared(UILabelOptions())));
}

TEST_F(ContentButton, IsNeverSmallerThanItsContentWithThePadding) {
    // With no content only the padding is left, 10 at each side and 5 above and below.
    EXPECT_EQ(make<UIButtonV2>()->bounds(), QRectF(0, 0, 20, 10));
    EXPECT_FALSE(make<UIButtonV2>()->content());

    const auto button = make<UIUniButton>(block(50, 18));
    EXPECT_EQ(button->bounds(), QRectF(0, 0, 70, 28));
    button->setSize(10, 10);
    EXPECT_EQ(button->bounds(), QRectF(0, 0, 70, 28));
    EXPECT_EQ(button->content()->position(), QPointF(10, 5));
    button->setSize(200, 41);
    EXPECT_EQ(button->bounds(), QRectF(0, 0, 200, 41));
    // Centred: (200 - 50) / 2 is 75, and half(41 - 18) is half(23), which rounds down to 11.
    EXPECT_EQ(button->content()->position(), QPointF(75, 11));

    button->destroy();
    button->setSize(90, 90);
    EXPECT_EQ(button->childCount(), 0);
}

TEST_F(ContentButton, PlacesItsContentByThePresentOptionsUnlessItCopiedThem) {
    const auto options =
        shared(UIContainerOptions{.supportBgSize = true, .containerWidth = 120, .containerHeight = 40});
    const auto following = make<UIUniButton>(block(40, 20), "", options);
    const auto copying = make<UIUniButton>(block(40, 20), "", options, true);
    const std::tuple<const char*, const char*, QPointF> cases[] = {
        {"left", "bottom", {10, 15}}, {"right", "top", {70, 5}}, {"middle", "center", {40, 10}}};
    for (const auto& [horizontal, vertical, place] : cases) {
        options->horizPosition = horizontal;
        options->verticalPosition = vertical;
        following->render();
        // Rendered as well, so that its unmoved content shows that it reads its own copy, not
        // merely that it was not laid out again.
        copying->render();
        EXPECT_EQ(following->content()->position(), place) << horizontal;
        EXPECT_EQ(copying->content()->position(), QPointF(40, 10)) << horizontal;
    }
}

TEST_F(ContentButton, SharesItsLabelStyleUnlessItCopiedIt) {
    const auto style = goldStyle();
    const auto following = make<UIButtonV2>("Ok", "", style);
    const auto copying = make<UIButtonV2>("Ok", "", style, true);
    // The flag sits two records below the one passed in, so copying only the outer record would
    // let this change through to the second button.
    style->labelOptions->fontOptions->bold = true;
    EXPECT_TRUE(as<UILabelV2>(following->content())->bold());
    EXPECT_FALSE(as<UILabelV2>(copying->content())->bold());
}

TEST_F(ContentButton, CentresANewCaptionInItsOldSize) {
    const auto button = make<UIButtonV2>("", "", goldStyle());
    button->changeLabel("Continue");
    EXPECT_EQ(button->label(), "Continue");
    EXPECT_EQ(button->width(), 120);
    // Makes sure the new caption was measured; otherwise a stale width could still satisfy the
    // centring check below.
    EXPECT_GT(button->content()->width(), 30);
    EXPECT_EQ(button->content()->x(), half(120 - button->content()->width()));
}

TEST_F(ContentButton, LooksPressedUntilAReleaseAnywhereAndTakesNoTapsWhileDisabled) {
    const auto button = stage->add<UIButtonV2>("button", "Ok", "", goldStyle());
    const auto skin = as<Clip>(button->children().front());
    int clicks = 0;
    button->on(PointerEvent::CLICK, owner, [&] { ++clicks; });

    stage->pressPointer(centerOf(button));
    EXPECT_EQ(skin->currentFrame(), UIBaseButton::DOWN);
    stage->releasePointer({500, 300});
    EXPECT_EQ(skin->currentFrame(), UIBaseButton::NORMAL);

    button->setEnabled(false);
    tap(button);
    // Covers the earlier press too: released outside the button, it did not count as a click.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->alpha(), 0.7);
    button->setEnabled(true);
    tap(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->alpha(), 1);
}

}  // namespace
}  // namespace ui
