/*
 * Runs a BanCountdown by advancing Clock and reads the alert it keeps under root. The fixture
 * counts the calls of the end callback, and alertText turns a missing alert into an empty string,
 * so a test can tell a closed alert from one whose text was left alone.
 */
#include "screens/start/ban_countdown.h"

#include "core/main/tirrasol.h"
#include "support/stage_test.h"
#include "ui/text/ui_label.h"

namespace screens {
namespace {

class Countdown : public support::StageTest {
protected:
    /// The text of the alert on the screen; empty when there is none.
    QString alertText() const {
        const auto alert = as<Container>(root->childByName("alert"));
        return alert ? alert->part<UILabel>("message")->text() : QString();
    }
    void ban(int seconds) {
        countdown->startFor(Value::record({{"error_code", "BANNED"}, {"time", seconds}}));
    }

    Ptr<tirrasol> root = stage->add<tirrasol>("root");
    int ends = 0;
    Ptr<BanCountdown> countdown = make<BanCountdown>(Callback<>{owner, [this] { ++ends; }});
};

TEST_F(Countdown, RewritesItsOwnAlertAndClosesItAtTheEnd) {
    ban(3);
    // Only the last line is compared, so the wording above it may change.
    EXPECT_TRUE(alertText().endsWith("\n00:00:03")) << alertText().toStdString();
    Clock::advance(1s);
    EXPECT_TRUE(alertText().endsWith("\n00:00:02")) << alertText().toStdString();
    Clock::advance(2s);
    EXPECT_EQ(alertText(), "");
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(countdown->isRunning());
}

TEST_F(Countdown, LeavesAloneTheAlertsThatFollowItsOwn) {
    // Closed by its button, and closed by the dialog that took its place.
    const std::function<void()> dismissals[] = {[this] { tap(root->part("alert.ok")); },
                                                [this] { root->showPreloader(); }};
    for (const auto& dismiss : dismissals) {
        // Both rounds share the fixture's counter, so it starts again from zero.
        ends = 0;
        ban(3);
        dismiss();
        int answered = 0;
        root->showAlert("Please fill in the field", {owner, [&] { ++answered; }});
        // A tick falls in this second and must not write the remaining time into the newer alert.
        Clock::advance(1s);
        EXPECT_EQ(alertText(), "Please fill in the field");
        Clock::advance(2s);
        // Losing its alert does not stop the countdown: 1 s and 2 s make up the 3 s, and the end
        // is reported once.
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(alertText(), "Please fill in the field");
        tap(root->part("alert.ok"));
        EXPECT_EQ(answered, 1);
    }
}

}  // namespace
}  // namespace screens
