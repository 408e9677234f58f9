/*
 * Clicks toggle buttons alone and in a bar and checks which one is lit, what is reported and where
 * icons and separators stand. The fixture registers a two-frame background and a small flag in the
 * library, and these must be there before a button or bar that names them is made. It keeps the
 * bar's buttons itself, so tests can tap and inspect them directly, even after the bar is gone.
 * The shared log gathers callbacks, events and clicks in the order in which they come.
 */
#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"
#include "support/stage_test.h"
#include "ui/base/options.h"
#include "ui/buttons/ui_icon_toggle_button.h"
#include "ui/buttons/ui_toggle_bar.h"

namespace ui {
namespace {

constexpr Rgb OFF_COLOR = 0x111111;
constexpr Rgb ON_COLOR = 0xEEEEEE;

class Toggles : public support::StageTest {
protected:
    Toggles() {
        Library::add({{"test_toggle.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 30">
                           <g id="frame1"><rect width="30" height="30" fill="#f00"/></g>
                           <g id="frame2"><rect width="30" height="30" fill="#0f0"/></g></svg>)"},
                      {"toggles.json", R"({"test_flag": {"size": [16, 12], "color": "#0000FF"}})"}});
    }

    // Relies on the background being the button's first child; the frame it shows is the visible
    // state.
    static int frameOf(const Ptr<UIToggleButton>& button) {
        return as<Clip>(button->children()[0])->currentFrame();
    }

    Ptr<UIToggleBar> addBar(bool lock, Callback<> callback) {
        const auto options = shared(UIToggleButtonOptions(DEVICE_FONT, OFF_COLOR, ON_COLOR, 14, lock));
        // The values differ from the positions on purpose of the checks: the third button answers
        // "0", so a result cannot be mistaken for an index.
        for (const QString value : {"1", "2", "0"})
            buttons.push_back(make<UIToggleButton>("test_toggle", "Label " + value, value, options));
        // The 3 lights the third button, so it counts from one. The 2 is the gap on both sides of
        // a separator.
        auto bar = stage->add<UIToggleBar>("bar", UIToggleBar::Buttons(buttons), 3, callback, 2, "test_flag");
        bar->on(UIToggleBar::CHANGE, owner, [this] { log += "event "; });
        return bar;
    }
    Ptr<UIToggleBar> addBar(bool lock) {
        return addBar(lock, {owner, [this] { log += "callback "; }});
    }

    QString states() const {
        QString states;
        for (const auto& button : buttons)
            states += frameOf(button) == UIToggleButton::ON ? 'x' : '-';
        return states;
    }

    static Ptr<UIIconToggleButton> iconToggle(const QString& position, uint32_t gap = 3, uint32_t size = 0) {
        const auto options =
            shared(UIIconToggleButtonOptions(DEVICE_FONT, 0, 0, position, 14, false, gap, false, size));
        // Half of this shows up as the label's x of 4 when the icon stands above or below it.
        options->paddingWidth = 8;
        return make<UIIconToggleButton>("test_toggle", "English", "en", "test_flag", options);
    }

    UIToggleBar::Buttons buttons;
    QString log;
};

TEST_F(Toggles, ACheckBoxFlipsOnClicksUntilItIsDestroyed) {
    const auto box = stage->add<UIToggleButton>("box", "test_toggle", "", "on");
    box->setSize(30, 30);
    stage->pressPointer(centerOf(box));
    EXPECT_EQ(frameOf(box), UIToggleButton::OFF);
    stage->releasePointer(centerOf(box));
    EXPECT_EQ(frameOf(box), UIToggleButton::ON);
    EXPECT_EQ(box->result(), "on");
    tap(box);
    EXPECT_EQ(frameOf(box), UIToggleButton::OFF);
    EXPECT_EQ(box->result(), "");

    box->destroy();
    // Gives the destroyed box an area that can be hit again. It was off before, so a click handler
    // still at work would turn it on.
    box->fillRect({0, 0, 30, 30}, 0);
    tap(box);
    EXPECT_FALSE(box->checked());
}

TEST_F(Toggles, AClickSelectsOneButtonAndAnUnlockedOneReportsAgain) {
    const auto bar = addBar(false);
    EXPECT_EQ(states(), "--x");
    EXPECT_EQ(bar->result(), "0");
    EXPECT_EQ(bar->selectedIndex(), 1u);
    // The value of the button lit at the start is known to result() at once, while selectedItem()
    // has none to give yet.
    EXPECT_EQ(bar->selectedItem().value, "no result");

    tap(buttons[0]);
    EXPECT_EQ(bar->lastIndex(), 0u);
    tap(buttons[0]);
    EXPECT_EQ(states(), "x--");
    EXPECT_EQ(bar->result(), "1");
    EXPECT_EQ(bar->lastIndex(), 1u);
    // The callback runs before the change event, and the second tap on the lit button reports both
    // again.
    EXPECT_EQ(log, "callback event callback event ");
    EXPECT_EQ(buttons[0]->tfield()->appliedStyle().color, ON_COLOR);
    EXPECT_EQ(buttons[2]->tfield()->appliedStyle().color, OFF_COLOR);
}

TEST_F(Toggles, ALockedButtonSwallowsTheClickThatWouldTurnItOff) {
    addBar(true);
    // The log stays empty, so neither a click listener on the button itself nor the bar hears of
    // the tap.
    buttons[2]->on(PointerEvent::CLICK, owner, [this] { log += "click "; });
    tap(buttons[2]);
    EXPECT_EQ(states(), "--x");
    EXPECT_EQ(log, "");
    tap(buttons[1]);
    EXPECT_EQ(states(), "-x-");
}

TEST_F(Toggles, TheIndexIsWrittenFromZeroAndReadFromOne) {
    const auto bar = addBar(true);
    bar->setSelectedIndex(1);
    // Three is past the last button when counting from zero, so the call changes nothing. Setting
    // an index is silent, too: neither callback nor event follows.
    bar->setSelectedIndex(3);
    EXPECT_EQ(states(), "-x-");
    EXPECT_EQ(bar->selectedIndex(), 2u);
    EXPECT_EQ(bar->lastIndex(), 2u);
    EXPECT_EQ(bar->selectedItem().label, "Label 2");
    EXPECT_EQ(log, "");
}

TEST_F(Toggles, SeparatorsStandBetweenTheButtonsAndIgnoreClicks) {
    const auto bar = addBar(false);
    ASSERT_EQ(bar->childCount(), 5);
    const auto separator = bar->children()[1];
    // The flag is 16 x 12, so it stands 2 after the first button and the next button starts at its
    // x + 16 + 2.
    EXPECT_EQ(separator->position(), QPointF(buttons[0]->width() + 2, half(buttons[0]->height() - 12) + 2));
    EXPECT_EQ(buttons[1]->x(), separator->x() + 16 + 2);
    tap(separator);
    EXPECT_EQ(log, "");
}

TEST_F(Toggles, AMissingSeparatorIsAnErrorThatNamesIt) {
    const auto options = shared(UIToggleButtonOptions());
    for (const QString value : {"1", "2"})
        buttons.push_back(make<UIToggleButton>("test_toggle", "Label " + value, value, options));
    EXPECT_THAT(
        [this] { make<UIToggleBar>(UIToggleBar::Buttons(buttons), 0, Callback<>{}, 0, "missing_sep"); },
        testing::ThrowsMessage<std::exception>(testing::HasSubstr("\"missing_sep\"")));
}

TEST_F(Toggles, TheCallbackMayDestroyAndDropItsBar) {
    Ptr<UIToggleBar> bar;
    bar = addBar(false, {owner, [&] {
                             bar->destroy();
                             // The member of the capture is emptied first, and the temporary holds
                             // the bar only until this statement ends. The bar thus loses these
                             // references while its own callback is still running.
                             std::exchange(bar, nullptr)->removeFromParent();
                         }});
    tap(buttons[0]);
    EXPECT_EQ(bar, nullptr);
    EXPECT_EQ(buttons[1]->childCount(), 0);
}

TEST_F(Toggles, TheIconTakesItsSideOfTheLabel) {
    // The label's size does not depend on the icon's side, so one sample serves every case.
    const auto sample = iconToggle("left")->tfield();
    const double w = sample->width(), h = sample->height();
    const struct {
        const char* position;
        QSizeF size;
        QPointF icon, label;
    } cases[] = {
        {"left", {w + 32, h + 10}, {6, 1.0 * half(h - 2)}, {25, 5}},
        {"right", {w + 32, h + 10}, {w + 9, 1.0 * half(h - 2)}, {6, 5}},
        {"top", {w + 8, h + 32}, {1.0 * half(w - 8), 8}, {4, 23}},
        {"BOTTOM", {w + 8, h + 32}, {1.0 * half(w - 8), h + 11}, {4, 8}},
        {"bottom", {w + 8, h + 10}, {2, 1.0 * half(h - 2)}, {21, 5}},
    };
    for (const auto& [position, size, icon, label] : cases) {
        const auto button = iconToggle(position);
        EXPECT_EQ(QSizeF(button->children()[0]->width(), button->children()[0]->height()), size) << position;
        EXPECT_EQ(button->part("icon")->position(), icon) << position;
        EXPECT_EQ(button->tfield()->position(), label) << position;
    }
}

TEST_F(Toggles, AnIconToggleFollowsOnlySizesThatHoldItsContent) {
    const auto button = iconToggle("left", 0, 24);
    const auto icon = button->part("icon");
    const double content = 24 + 4 + button->tfield()->width() + 1;
    button->setWidth(content + 40);
    button->setHeight(64);
    // A size equal to the content is not followed, so the layout keeps the 40 to spare each way:
    // the icon sits at 40 / 2 = 20 and the label at 20 + 24 + 4 = 48.
    button->setWidth(content);
    button->setHeight(24);
    button->render();
    EXPECT_EQ(icon->stageBounds(), QRectF(20, 20, 24, 24));
    EXPECT_EQ(button->tfield()->x(), 48);
}

TEST_F(Toggles, AMissingIconIsAnErrorThatNamesIt) {
    EXPECT_THAT([] { make<UIIconToggleButton>("test_toggle", "A", "a", "no_such_flag"); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("no_such_flag")));
}

}  // namespace
}  // namespace ui
