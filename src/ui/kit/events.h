// The events that the widgets of the dialog kit send.
#pragma once

#include "platform/events/event.h"
#include "ui/prelude.h"

namespace ui::kit {

/// Follows a tap on a stepper's arrow, never a value set from code.
class StepperEvent : public Event {
public:
    static constexpr auto CHANGE = "stepperChange";

    using Event::Event;
};

/// A dialog's answer. The listener reads the value from the dialog.
class DialogEvent : public Event {
public:
    static constexpr auto OK = "dialogOk";
    static constexpr auto CANCEL = "dialogCancel";

    explicit DialogEvent(std::string_view type, bool bubbles = true, bool cancelable = false)
        : Event(type, bubbles, cancelable) {}
};

class ListEvent : public Event {
public:
    static constexpr auto RENDERED = "listRendered";
    static constexpr auto CLICK = "listClick";

    explicit ListEvent(std::string_view type, bool bubbles = true, bool cancelable = true)
        : Event(type, bubbles, cancelable) {}
    /// A copy keeps the type and the flags only.
    ListEvent(const ListEvent& other) : Event(other) {}

    /// The id and the title of the row that was tapped.
    double index = 0;
    QString label;
};

}  // namespace ui::kit
