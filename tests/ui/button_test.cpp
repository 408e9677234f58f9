/*
 * Tests how buttons get their size, place their label and icon, and follow the pointer. Layout
 * reads a shared options record each time it runs, so a change made through one button, or
 * directly in the record, reaches another button at its next layout. Expected places are worked
 * out from labels measured in the test, which keeps font metrics out of the numbers. The pointer
 * tests go through the stage, because a press has to end wherever the release happens.
 */
#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"
#include "support/stage_test.h"
#include "ui/buttons/ui_icon_button.h"
#include "ui/buttons/ui_interactive_button.h"

namespace ui {
namespace {

class Buttons : public support::StageTest {
protected:
    Buttons() {
        Library::add({
            {"two_frames.svg", R"(<svg viewBox="-30 -15 60 30"><g id="frame1"/><g id="frame2"/></svg>)"},
            {"small_icon.svg", R"(<svg viewBox="0 0 24 30.5"><circle r="9"/></svg>)"},
        });
    }

    static Ptr<UIButtonOptions> labelAt(const char* position, int gap = 0) {
        return shared(UIButtonOptions(DEVICE_FONT, 0, 14, false, false, false, position, gap));
    }
    static QSizeF sizeOf(const Ptr<Node>& node) { return {node->width(), node->height()}; }
    // Relies on the skin being the first child, beneath the label and the icon.
    static Ptr<Node> skinOf(const Ptr<UIButton>& button) { return button->children().front(); }
    static int frameOf(const Ptr<UIButton>& button) { return as<Clip>(skinOf(button))->currentFrame(); }
};

TEST_F(Buttons, TakeTheirSizeFromTheLabelTheSkinOrTheirOwner) {
    const auto labelled = make<UIButton>("two_frames", "Play");
    EXPECT_EQ(sizeOf(skinOf(labelled)), sizeOf(labelled->tfield()) + QSizeF(20, 10));
    // The label is centred in the height less one: the 10 of vertical padding less 1 is 9, and
    // half(9) is 4.
    EXPECT_EQ(labelled->tfield()->position(), QPointF(10, 4));

    const auto options = labelAt("center");
    // With sourceSize the skin keeps its own 60 by 30 instead of being fitted to the label, and
    // its origin of -30, -15 is moved to 0, 0.
    options->sourceSize = true;
    const auto skinned = make<UIButton>("two_frames", "", options);
    skinned->setLabel("Go");
    EXPECT_EQ(skinned->label(), "Go");
    EXPECT_EQ(skinned->bounds(), QRectF(0, 0, 60, 30));

    const auto bare = make<UIButton>("two_frames");
    // A button made without a label argument has no text field, so label and style calls have
    // nothing to act on and must pass quietly. The empty string above does create a field.
    bare->setLabel("ignored");
    bare->setBold(true);
    EXPECT_FALSE(bare->tfield() || bare->bold());
    bare->setSize(40, 40);
    EXPECT_EQ(bare->bounds(), QRectF(0, 0, 40, 40));
}

TEST_F(Buttons, PlaceTheLabelByTheSharedRecord) {
    const auto options = labelAt("left");
    const auto button = make<UIButton>("", "Play", options);
    const auto label = button->tfield();
    // This writes 30 to the record that both buttons hold. The first button therefore starts its
    // label at half of that, 15, although its own setter was never called.
    make<UIButton>("", "Other", options)->setPaddingWidth(30);
    options->verticalPosition = 3;
    button->setSize(200, 50);
    EXPECT_EQ(label->position(), QPointF(15, half(49 - label->height()) + 3));

    options->labelPosition = "right";
    // Changing labelPosition alone moves nothing that is checked here; the scale call makes the
    // button lay itself out again and read the new value.
    button->setScaleY(2);
    EXPECT_EQ(label->x(), 200 - label->width() - 4 - 15);
}

TEST_F(Buttons, ForgetAHeightTooLowForTheLabel) {
    const auto button = make<UIButton>("", "Play");
    const double natural = button->height();
    button->setHeight(11);
    EXPECT_DOUBLE_EQ(skinOf(button)->height(), 11);
    // The skin did take the 11, but the height is not kept: the next layout, though it is asked
    // only for a width, returns to the natural one.
    button->setWidth(100);
    EXPECT_DOUBLE_EQ(skinOf(button)->height(), natural);
}

TEST_F(Buttons, SetACaptionSmallerOnlyWhileItDoesNotFit) {
    const QString caption = "Passwort wiederherstellen";
    const Ptr<UIButton> buttons[] = {
        make<UIButton>("", caption),
        make<UIButton>("", caption, labelAt("left")),
        make<UIButton>("", caption, labelAt("right")),
        make<UIIconButton>("", "small_icon", caption, labelAt("right", 10)),
        make<UIIconButton>("", "small_icon", caption, labelAt("bottom")),
    };
    const double full = make<UILabel>(caption, 0, 14)->width();
    for (const auto& button : buttons) {
        const auto label = button->tfield();
        EXPECT_EQ(label->width(), full);
        button->setWidth(150);
        EXPECT_GE(label->x(), 0);
        EXPECT_LE(label->x() + label->width(), 150);
        // Given room again, the caption must return to its full size, so the reduced size may not
        // replace the one in the options.
        button->setWidth(300);
        EXPECT_EQ(label->width(), full);

        button->setWidth(150);
        // At the same 150 the short caption fits, so it must be measured at size 14 and not at the
        // size the long one was reduced to.
        button->setLabel("Play");
        EXPECT_EQ(label->width(), make<UILabel>("Play", 0, 14)->width());
    }
}

TEST_F(Buttons, LookPressedUntilAReleaseAnywhere) {
    const auto button = stage->add<UIButton>("button", "two_frames", "Play");
    stage->pressPointer(centerOf(button));
    EXPECT_EQ(frameOf(button), 2);
    stage->releasePointer({500, 400});
    EXPECT_EQ(frameOf(button), 1);
}

TEST_F(Buttons, MayBeDestroyedByTheirOwnClick) {
    const Ptr<UIButton> buttons[] = {
        make<UIButton>("two_frames", "Play"),
        make<UIIconButton>("", "small_icon", "Play", labelAt("bottom")),
        make<UIInteractiveButton>("two_frames", "Play"),
    };
    for (const auto& button : buttons) {
        stage->addChild(button);
        // The array still holds the button, so the calls after destroy() reach a live object that
        // has merely lost its content. The press also has to give up its release listener on the
        // stage.
        button->on(PointerEvent::CLICK, owner, [&] { button->destroy(); });
        tap(QPointF(2, 2));
        button->setSize(80, 30);
        button->setLabel("late");
        EXPECT_EQ(button->childCount(), 0) << button->className();
        EXPECT_FALSE(stage->hasListener(PointerEvent::UP));
    }
}

TEST_F(Buttons, ArrangeIconAndLabelOverAnUnseenSkin) {
    const QSizeF text = sizeOf(make<UILabel>("Profile", 0, 14));
    const double w = text.width();
    const double h = text.height();
    // The icon is 24 by 30.5 and the gap is -2. For "bottom" the label starts at 5 + 30.5 - 2 =
    // 33.5, and the height is h + 30 - 2 + 10 = h + 38, with the icon's half unit cut off. For
    // "center" only the padding of 20 by 10 counts, so the icon stands at half(20 - 24) = -2 and
    // half(10 - 30.5) = -10, outside the skin.
    const struct {
        const char* position;
        QSizeF size;
        QPointF icon;
        QPointF label;
    } cases[] = {
        {"bottom", {w + 20, h + 38}, QPointF(half(w - 4), 5), {10, 33.5}},
        {"top", {w + 20, h + 38}, QPointF(half(w - 4), h + 3), {10, 5}},
        {"right", {w + 42, 40}, {10, 4}, QPointF(32, half(40 - h))},
        {"left", {w + 42, 40}, {w + 8, 4}, QPointF(10, half(40 - h))},
        {"center", {20, 10}, {-2, -10}, QPointF(half(20 - w), half(10 - h))},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.position);
        const auto button = make<UIIconButton>("", "small_icon", "Old", labelAt(expected.position, -2));
        // This height is higher than the 40 expected for "right" and "left", and must be dropped
        // when the new label sizes the skin again.
        button->setHeight(48);
        button->setLabel("Profile");
        EXPECT_EQ(sizeOf(skinOf(button)), expected.size);
        EXPECT_EQ(button->part("icon")->position(), expected.icon);
        EXPECT_EQ(button->tfield()->position(), expected.label);
        EXPECT_EQ(skinOf(button)->alpha(), 0);
    }
    // A container falls back to a box for an unknown skin, but an unknown icon throws, and the
    // message names it.
    EXPECT_THAT([] { make<UIIconButton>("", "lost_icon", "Profile"); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("lost_icon")));
}

TEST_F(Buttons, InteractiveOnesFollowTheHoverAndNotThePress) {
    const auto button = stage->add<UIInteractiveButton>("button", "two_frames", "OK");
    stage->movePointer(centerOf(button));
    EXPECT_EQ(frameOf(button), UIInteractiveButton::OVER);
    tap(button);
    EXPECT_EQ(frameOf(button), UIInteractiveButton::OVER);
    stage->movePointer({500, 400});
    EXPECT_EQ(frameOf(button), UIInteractiveButton::NORMAL);
}

}  // namespace
}  // namespace ui
