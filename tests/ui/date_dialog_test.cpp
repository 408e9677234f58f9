/*
 * Tests the date dialog and the stepper and button it is built from. A tap on an arrow changes one
 * stepper, and the dialog then works out a valid date and writes it back to the steppers and the
 * title. OK and cancel are heard on the stage, while closing the dialog is left to its owner.
 * Subclasses change texts by overriding the handlers for being added and for a step, so the order
 * around the base call matters.
 */
#include "ui/kit/date_dialog.h"

#include <ctime>

#include "support/stage_test.h"

namespace ui::kit {
namespace {

const QTime MORNING(9, 30);

class DateDialogTest : public support::StageTest {
protected:
    void show(QDate day, QTime time = MORNING) {
        // The date is set before the dialog joins the stage, so it has to survive being added.
        dialog->setDate({day, time});
        stage->addChild(dialog);
    }
    void tapPart(const QString& path) { tap(dialog->part(path)); }
    QString steppers() const {
        return dialog->day->field->text() + ' ' + dialog->month->field->text() + ' ' +
               dialog->year->field->text();
    }

    Ptr<DateDialog> dialog = make<DateDialog>();
};

TEST_F(DateDialogTest, TheDateAndTheTitleFollowTheSteppers) {
    // Each stepper wraps within its own range and carries nothing over: a day past 28 Feb is 1
    // Feb, and a month past December is January of the same year. A day the new month lacks is cut
    // to its last one, so 31 Jan becomes 28 Feb. There is no year 0, so 1 steps down to -1.
    const struct {
        QDate from;
        const char* arrow;
        QDate to;
        const char* shown;
        const char* title;
    } cases[] = {
        {{1987, 1, 4}, "day.up", {1987, 1, 5}, "5 Jan 1987", "Mon, Jan 5, 1987"},
        {{2023, 1, 31}, "month.up", {2023, 2, 28}, "28 Feb 2023", "Tue, Feb 28, 2023"},
        {{2024, 2, 29}, "year.up", {2025, 2, 28}, "28 Feb 2025", "Fri, Feb 28, 2025"},
        {{2023, 2, 28}, "day.up", {2023, 2, 1}, "1 Feb 2023", "Wed, Feb 1, 2023"},
        {{2024, 2, 1}, "day.down", {2024, 2, 29}, "29 Feb 2024", "Thu, Feb 29, 2024"},
        {{2023, 1, 31}, "month.down", {2023, 12, 31}, "31 Dec 2023", "Sun, Dec 31, 2023"},
        {{2023, 12, 7}, "month.up", {2023, 1, 7}, "7 Jan 2023", "Sat, Jan 7, 2023"},
        {{1, 6, 1}, "year.down", {-1, 6, 1}, "1 Jun -1", "Thu, Jun 1, -1"},
        {{-1, 6, 1}, "year.up", {1, 6, 1}, "1 Jun 1", "Fri, Jun 1, 1"},
        {{9999, 6, 1}, "year.up", {10000, 6, 1}, "1 Jun 10000", "Thu, Jun 1, 10000"},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.title);
        show(step.from);
        tapPart(step.arrow);
        EXPECT_TRUE(dialog->date().isValid());
        EXPECT_EQ(dialog->date(), QDateTime(step.to, MORNING));
        EXPECT_EQ(steppers(), step.shown);
        EXPECT_EQ(dialog->title->text(), step.title);
    }
}

TEST_F(DateDialogTest, ANullDateMeansNow) {
    Clock::freeze({{2021, 3, 9}, MORNING});
    dialog->setDate({});
    EXPECT_EQ(steppers(), "9 Mar 2021");
    EXPECT_EQ(dialog->title->text(), "Tue, Mar 9, 2021");
}

TEST_F(DateDialogTest, StepsThroughAnHourThatTheClocksSkip) {
    // By this rule the clocks go from 2:00 to 3:00 on the last Sunday of March, which is 28 March
    // in 2021, so 2:30 does not exist on that day.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // Makes the C library read the changed variable.
    tzset();
    show({2021, 3, 27}, {2, 30});
    tapPart("day.up");
    EXPECT_TRUE(dialog->date().isValid());
    // Only the date is checked, because the time had to give way on this day.
    EXPECT_EQ(dialog->date().toLocalTime().date(), QDate(2021, 3, 28));
    tapPart("day.up");
    // The wanted 2:30 is back a day later, so the dialog must remember it and not step on from the
    // shifted time.
    EXPECT_EQ(dialog->date(), QDateTime({2021, 3, 29}, {2, 30}));
}

TEST_F(DateDialogTest, EachButtonAnswersOnceAndLeavesTheDialogOpen) {
    QStringList answers;
    for (const auto type : {DialogEvent::OK, DialogEvent::CANCEL, StepperEvent::CHANGE})
        stage->on(type, owner, [&answers, type] { answers.append(type); });
    show({1990, 5, 5});
    // Adding the dialog a second time must not register its handlers twice, or answers would
    // double and the day would step by two.
    dialog->removeFromParent();
    stage->addChild(dialog);

    for (const auto path : {"ok", "day.up", "cancel"})
        tapPart(path);
    // The step between the two answers is missing here: a stepper's change must not leave the
    // dialog.
    EXPECT_EQ(answers, QStringList({"dialogOk", "dialogCancel"}));
    EXPECT_EQ(steppers(), "6 May 1990");
    EXPECT_TRUE(stage->hasChild(dialog));
}

TEST_F(DateDialogTest, ASubclassPutsItsOwnTextsInPlace) {
    class Translated : public DateDialog {
        void doAdded(Event& event) override {
            // Labels count from 0, so 4 is May. It is set before the base handler, so that
            // whatever that writes already finds the new name.
            month->labels[4] = "Mai";
            DateDialog::doAdded(event);
            ok->setLabel("Fertig");
        }
        void doStepperChange(Event& event) override {
            DateDialog::doStepperChange(event);
            // Comes after the base handler, which writes its own title and would overwrite this
            // one.
            title->setText(date().toString("d.M.yyyy"));
        }
    };
    dialog = make<Translated>();
    show({1990, 5, 5});
    tapPart("year.down");
    EXPECT_EQ(steppers(), "5 Mai 1989");
    EXPECT_EQ(dialog->title->text(), "5.5.1989");
    EXPECT_EQ(dialog->ok->field->text(), "Fertig");
    EXPECT_EQ(dialog->cancel->field->text(), "Cancel");
}

using KitWidgetTest = support::StageTest;

TEST_F(KitWidgetTest, AStepperWithEqualBoundsCountsOnAndReportsOnlyTaps) {
    // Equal bounds mean no limits at all, so the value can go to 4 and down to 2.
    const auto stepper = stage->add<NumericStepper>("stepper", 3, 3);
    QStringList shown;
    stepper->on(StepperEvent::CHANGE, owner, [&] { shown.append(stepper->field->text()); });
    // Setting the value from code is not reported, hence three entries below and not four.
    stepper->setCurrent(3);
    for (const auto& arrow : {stepper->up, stepper->down, stepper->down})
        tap(arrow);
    EXPECT_EQ(shown, QStringList({"4", "3", "2"}));
}

TEST_F(KitWidgetTest, AButtonLooksPressedUntilItIsReleasedAnywhere) {
    const auto button = stage->add<Button>("button", "Go");
    for (const QPointF release : {centerOf(button), QPointF(700, 400)}) {
        stage->pressPointer(centerOf(button));
        EXPECT_TRUE(button->down->visible() && !button->up->visible());
        stage->releasePointer(release);
        EXPECT_TRUE(button->up->visible() && !button->down->visible());
    }
}

TEST_F(KitWidgetTest, ATriggerButtonRestylesItsCaptionOnce) {
    const auto button = make<Button>("Go", 300, Button::TRIGGER);
    const QPointF drawnAt = button->field->position();
    stage->addChild(button);
    button->removeFromParent();
    stage->addChild(button);
    EXPECT_EQ(button->field->appliedStyle(), (TextStyle{.family = "Droid Sans", .size = 28}));
    // The caption moves by 8, -4 when the button is first added. Doing it again on the second add
    // would give 16, -8.
    EXPECT_EQ(button->field->position(), drawnAt + QPointF(8, -4));
    EXPECT_DOUBLE_EQ(button->hit->width(), 300);
    EXPECT_DOUBLE_EQ(button->down->width(), 300);
}

}  // namespace
}  // namespace ui::kit
