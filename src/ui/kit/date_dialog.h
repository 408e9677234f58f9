// A dialog in which a calendar date is picked with a day, a month and a year stepper.
#pragma once

#include <QDateTime>

#include "ui/kit/button.h"
#include "ui/kit/events.h"
#include "ui/kit/steppers.h"

namespace ui::kit {

/// Answers with a bubbling `DialogEvent`, and leaves it to its owner to remove it.
class DateDialog : public Symbol {
public:
    DateDialog() : Symbol("kit_date_dialog") {}

    /// Such as "Mon, Jan 5, 1987".
    static QString formatShort(const QDateTime& date);

    /// What the steppers show, at the time of day of the date that was set. Null until one is set.
    const QDateTime& date() const { return date_; }
    /// A null date means now.
    virtual void setDate(const QDateTime& date);

    Ptr<NumericStepper> day;
    Ptr<MonthStepper> month;
    Ptr<YearStepper> year;
    Ptr<Button> ok;
    Ptr<Button> cancel;
    Ptr<TextField> title;

protected:
    void init() override;

    /// Runs once, when the dialog first reaches the stage, before the set-up of its steppers and buttons.
    virtual void doAdded(Event& event);
    virtual void doStepperChange(Event& event);

private:
    /// The first day of the month that the steppers show.
    QDate shownMonth();
    void setDayRange(QDate dayInMonth);

    QDateTime date_;
    QTime timeOfDay_{0, 0};
};

}  // namespace ui::kit
