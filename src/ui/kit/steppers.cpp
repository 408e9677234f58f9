/*
 * Steps a value by taps on two arrows and shows it as text. The base class wires the arrows once
 * the stepper is on the stage; a tap runs the subclass's step, which stores and shows the new
 * value, and then sends the change event. Setting a value from code takes the same path without
 * the event.
 */
#include "ui/kit/steppers.h"

#include <QLocale>

#include "platform/base/numbers.h"
#include "platform/symbols/library.h"
#include "ui/kit/events.h"
#include "ui/kit/pressable.h"

namespace ui::kit {
namespace {

[[maybe_unused]] const bool registered = Library::registerClass<NumericStepper>("kit::NumericStepper") &&
                                         Library::registerClass<MonthStepper>("kit::MonthStepper") &&
                                         Library::registerClass<YearStepper>("kit::YearStepper");

// Wraps only on an exact match with a bound: from 0 to 11, a step up from 11 gives 0 and a step
// down from 0 gives 11.
double stepAround(double value, int direction, double first, double last) {
    if (direction > 0)
        return value == last ? first : value + 1;
    return value == first ? last : value - 1;
}

}  // namespace

void Stepper::init() {
    Symbol::init();
    up = part<Clip>("up");
    down = part<Clip>("down");
    field = part<TextField>("field");
    // Runs once, as a second run would add the arrow listeners again and make each tap count
    // twice.
    on(Event::ADDED_TO_STAGE, this, &Stepper::setUp, {.once = true});
}

void Stepper::setUp() {
    listenTo(*up, 1);
    listenTo(*down, -1);
    showValue();
}

void Stepper::listenTo(Clip& arrow, int direction) {
    arrow.setCursor(Cursor::Arrow);
    arrow.on(PointerEvent::DOWN, &arrow, [&arrow] { arrow.gotoAndStop(PRESSED_FRAME); });
    for (const auto type : {PointerEvent::UP, PointerEvent::OUT})
        arrow.on(type, &arrow, [&arrow] { arrow.gotoAndStop(RELEASED_FRAME); });
    arrow.on(PointerEvent::CLICK, this, [this, direction] {
        // The step comes first, so that a listener already reads the new value.
        step(direction);
        dispatch(StepperEvent(StepperEvent::CHANGE));
    });
}

NumericStepper::NumericStepper(double minimum, double maximum, double current)
    : Stepper("kit_stepper"), minimum_(minimum), maximum_(maximum), current_(current) {}

void NumericStepper::setCurrent(double current) {
    current_ = current;
    showValue();
}

void NumericStepper::step(int direction) {
    // Between equal bounds stepAround would hold a value of 0 at 0, so the direction is simply
    // added.
    setCurrent(minimum_ == maximum_ ? current_ + direction
                                    : stepAround(current_, direction, minimum_, maximum_));
}

QString NumericStepper::valueText() const {
    return Value(current_).toText();
}

MonthStepper::MonthStepper() : Stepper("kit_stepper") {
    for (int month = 1; month <= 12; ++month)
        labels.append(QLocale::c().monthName(month, QLocale::ShortFormat));
}

void MonthStepper::setIndex(double index) {
    index_ = index;
    showValue();
}

void MonthStepper::step(int direction) {
    setIndex(stepAround(index_, direction, 0, static_cast<double>(labels.size() - 1)));
}

QString MonthStepper::valueText() const {
    // An index outside the labels gives an empty text.
    return labels.value(toInt32(index_));
}

}  // namespace ui::kit
