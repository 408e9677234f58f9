/*
 * Opens a message box with an ok and a cancel button, and hands it the callback that takes the
 * answer as a bool. show vacates the slot before a new box uses it, and the handle keeps a weak
 * reference so that isOpen can tell its own box from a later one.
 */
#include "ui/dialog/confirm.h"

#include "ui/dialog/message_box.h"

namespace ui {
namespace {

// Separate from the alert's slot, so vacating it for a confirmation leaves an open alert alone.
constinit MessageBox::Slot slot;

}  // namespace

Ptr<IDialog> Confirm::show(QString mess, Ptr<Container> owner, Ptr<UIConfirmOptions> confirmOptions,
                           Callback<bool> callbackFunction, QString okLabel, QString cancelLabel,
                           Callback<> onCancelTap) {
    const auto handle = std::make_shared<Confirm>();
    if (slot.vacate() && owner) {
        const auto options = orDefault(std::move(confirmOptions));
        // Only the cancel button carries a callback of its own.
        const MessageBox::Layout layout{
            .style = *options,
            .buttons = {{"ok", okLabel, options->okButtonOptions},
                        {"cancel", cancelLabel, options->cancelButtonOptions, onCancelTap}},
            .verticalGap = options->verticalGap,
            .horizontalGap = options->horizontalGap};
        const auto box = make<MessageBox>(slot, "confirm", std::move(callbackFunction));
        handle->shown_ = box;
        box->open(owner, mess, layout);
    }
    return handle;
}

bool Confirm::isAcrive() {
    return slot.current() != nullptr;
}

// The event is ignored: closing works the same with or without one.
Ptr<IDialog> Confirm::close(const Event*) {
    if (const auto box = slot.current())
        box->close();
    return nullptr;
}

void Confirm::setCurrentContent(const Value& record) {
    if (const auto box = slot.current())
        box->replaceMessage(record);
}

bool Confirm::isOpen() const {
    const auto box = shown_.lock();
    return box && box == slot.current();
}

}  // namespace ui
