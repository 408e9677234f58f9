/*
 * Opens a message box with one button and keeps track of it through a slot shared by all handles.
 * show empties the slot, builds the layout and opens the box; close and setCurrentContent act on
 * whatever box is current, if there is one.
 */
#include "ui/dialog/alert.h"

#include "ui/dialog/message_box.h"

namespace ui {
namespace {

constinit MessageBox::Slot slot;

}  // namespace

Ptr<Alert> Alert::show(const QString& mess, Ptr<Container> owner, Ptr<UIAlertOptions> alertOptions,
                       Callback<> callbackFunction, const QString& ok_mess) {
    const auto handle = std::make_shared<Alert>();
    // The slot is emptied first, so a call without an owner still closes the open alert.
    if (slot.vacate() && owner) {
        const auto options = orDefault(std::move(alertOptions));
        // The box answers with a bool, but the alert's callback takes nothing and runs only on
        // true.
        const Callback<bool> answer{callbackFunction.owner(), [callbackFunction](bool accepted) {
                                        if (accepted)
                                            callbackFunction();
                                    }};
        const MessageBox::Layout layout{.style = *options,
                                        .buttons = {{"ok", ok_mess, options->buttonOptions}},
                                        .verticalGap = options->gap,
                                        .fixesLabelHeight = true};
        const auto box = make<MessageBox>(slot, "alert", answer);
        handle->shown_ = box;
        box->open(owner, mess, layout);
    }
    return handle;
}

bool Alert::isActive() {
    return slot.current() != nullptr;
}

Ptr<IDialog> Alert::close(const Event* event) {
    if (const auto box = slot.current())
        box->close(event != nullptr);
    return nullptr;
}

void Alert::setCurrentContent(const Value& record) {
    if (const auto box = slot.current())
        box->replaceMessage(record);
}

bool Alert::isOpen() const {
    const auto box = shown_.lock();
    // The null test matters: an expired box and an empty slot are both null and would compare
    // equal.
    return box && box == slot.current();
}

}  // namespace ui
