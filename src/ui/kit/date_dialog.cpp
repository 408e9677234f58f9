/*
 * Keeps one date in step with three steppers and a title. `setDate` spreads a moment over the
 * steppers, while a stepper's change reads them back, limits the day to the month's length and
 * builds a new moment; both then rewrite the title. The parts are looked up in `init`, so
 * `setDate` has to come after it.
 */
#include "ui/kit/date_dialog.h"

#include <QLocale>

#include "platform/base/numbers.h"
#include "platform/symbols/library.h"
#include "platform/time/clock.h"

namespace ui::kit {
namespace {

[[maybe_unused]] const bool registered = Library::registerClass<DateDialog>("kit::DateDialog");

/// Well inside what a `QDateTime` can hold, in both directions.
constexpr int FARTHEST_YEAR = 999'999;

/// A change of the clocks can skip the wanted hour, and in a few places has skipped a whole day.
QDateTime momentOn(QDate day, QTime time) {
    // If the clocks skip from 2:00 to 3:00, then 2:30 does not exist and 3:30 is tried.
    for (const QTime candidate : {time, time.addSecs(3600)}) {
        if (const QDateTime moment(day, candidate); moment.isValid() && moment.date() == day)
            return moment;
    }
    // UTC skips nothing, so the picked day is kept even where local time lacks it.
    return {day, time, Qt::UTC};
}

}  // namespace

QString DateDialog::formatShort(const QDateTime& date) {
    const QDate shown = date.date();
    return QLocale::c().toString(shown, u"ddd, MMM d, ") + QString::number(shown.year());
}

void DateDialog::init() {
    Symbol::init();
    day = part<NumericStepper>("day");
    month = part<MonthStepper>("month");
    year = part<YearStepper>("year");
    ok = part<Button>("ok");
    cancel = part<Button>("cancel");
    title = part<TextField>("title");
    on(Event::ADDED_TO_STAGE, this, &DateDialog::doAdded, {.once = true});
}

void DateDialog::doAdded(Event&) {
    for (const auto& stepper : std::initializer_list<Ptr<Stepper>>{month, day, year})
        stepper->on(StepperEvent::CHANGE, this, &DateDialog::doStepperChange);
    ok->setLabel("Set");
    cancel->setLabel("Cancel");
    ok->on(PointerEvent::CLICK, this, [this] { dispatch(DialogEvent(DialogEvent::OK)); });
    cancel->on(PointerEvent::CLICK, this, [this] { dispatch(DialogEvent(DialogEvent::CANCEL)); });
}

void DateDialog::setDate(const QDateTime& date) {
    date_ = date.isValid() ? date.toLocalTime() : Clock::wallTime();
    timeOfDay_ = date_.time();

    const QDate shown = date_.date();
    setDayRange(shown);
    day->setCurrent(shown.day());
    month->setIndex(shown.month() - 1);
    year->setCurrent(shown.year());
    title->setText(formatShort(date_));
}

void DateDialog::doStepperChange(Event&) {
    const QDate first = shownMonth();
    setDayRange(first);
    // The time comes from `setDate` and not from `date_`, so an hour shifted by a clock change
    // does not carry over to the next date.
    date_ = momentOn(first.addDays(std::max(toInt32(day->current()), 1) - 1), timeOfDay_);
    title->setText(formatShort(date_));
}

// Needs `date_` to hold the former date still: a step down from year 1 gives -1, and one up from
// -1 gives 1.
QDate DateDialog::shownMonth() {
    int number = std::clamp(toInt32(year->current()), -FARTHEST_YEAR, FARTHEST_YEAR);
    // The calendar has no year 0, so a step onto it goes on to the other side.
    if (number == 0)
        number = date_.date().year() > 0 ? -1 : 1;
    year->setCurrent(number);
    return {number, std::clamp(toInt32(month->index()), 0, 11) + 1, 1};
}

void DateDialog::setDayRange(QDate dayInMonth) {
    day->setMinimum(1);
    day->setMaximum(dayInMonth.daysInMonth());
    // Going from January 31 to February of a common year lowers the day to 28.
    if (day->current() > day->maximum())
        day->setCurrent(day->maximum());
}

}  // namespace ui::kit
