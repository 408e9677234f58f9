// Values that are changed one step at a time, with an arrow above and an arrow below.
#pragma once

#include <QStringList>

#include "platform/symbols/symbol.h"
#include "platform/text/text_field.h"
#include "ui/prelude.h"

namespace ui::kit {

/// Dispatches `StepperEvent::CHANGE` after each tap on an arrow.
class Stepper : public Symbol {
public:
    Ptr<Clip> up;
    Ptr<Clip> down;
    Ptr<TextField> field;

protected:
    explicit Stepper(const QString& symbolName) : Symbol(symbolName) {}

    void init() override;
    void showValue() { field->setText(valueText()); }

    /// `direction` is 1 or -1.
    virtual void step(int direction) = 0;
    virtual QString valueText() const = 0;

private:
    void setUp();
    void listenTo(Clip& arrow, int direction);
};

/// Wraps around at its bounds. Equal bounds mean none.
class NumericStepper : public Stepper {
public:
    explicit NumericStepper(double minimum = 0, double maximum = 0, double current = 0);

    double current() const { return current_; }
    void setCurrent(double current);
    double minimum() const { return minimum_; }
    void setMinimum(double minimum) { minimum_ = minimum; }
    double maximum() const { return maximum_; }
    void setMaximum(double maximum) { maximum_ = maximum; }

private:
    void step(int direction) override;
    QString valueText() const override;

    double minimum_;
    double maximum_;
    double current_;
};

/// Goes round the months.
class MonthStepper : public Stepper {
public:
    MonthStepper();

    /// 0 is January.
    double index() const { return index_; }
    void setIndex(double index);

    /// English at first. Replace them before the stepper reaches the stage.
    QStringList labels;

private:
    void step(int direction) override;
    QString valueText() const override;

    double index_ = 0;
};

/// Counts without bounds.
class YearStepper : public NumericStepper {
public:
    explicit YearStepper(double current = 0) : NumericStepper(0, 0, current) {}
};

}  // namespace ui::kit
