// The client's common event: a type and a free-form payload.
#pragma once

#include "core/prelude.h"
#include "platform/base/value.h"
#include "platform/events/event.h"

namespace core {

/// It always bubbles.
class CEvent : public Event {
public:
    explicit CEvent(std::string_view type, Value payload = {})
        : Event(type, true), message(std::move(payload)) {}

    /// A fresh event that shares this one's payload.
    CEvent clone() const { return *this; }

    Value message;
};

}  // namespace core
