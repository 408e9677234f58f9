// The handle of a dialog on the screen.
#pragma once

#include "platform/base/object.h"
#include "platform/base/value.h"
#include "platform/events/event.h"
#include "ui/prelude.h"

namespace ui {

/// Dropping a handle leaves its dialog open.
class IDialog {
public:
    virtual ~IDialog() = default;

    /// Gives null, for the holder to store. `event` is the tap that caused the close, if one did.
    virtual Ptr<IDialog> close(const Event* event = nullptr) = 0;
    /// Replaces the message with the record's field "content", unless that is missing or empty.
    virtual void setCurrentContent(const Value& record) = 0;
    /// Whether the dialog that this handle showed is still on the screen. A holder that acts later asks
    /// first, since the handle of an alert or a confirmation acts on whichever of its kind is open then.
    virtual bool isOpen() const = 0;
};

}  // namespace ui
