#include "ui/dialog/confirm.h"

#include "ui/dialog/message_box.h"

namespace ui {
namespace {

constinit MessageBox::Slot slot;

}  // namespace

Ptr<IDialog> Confirm::show(QString mess, Ptr<Container> owner, Ptr<UIConfirmOptions> confirmOptions,
                           Callback<bool> callbackFunction, QString okLabel, QString cancelLabel,
                           Callback<> onCancelTap) {
    if (slot.vacate() && owner) {
        const auto options = orDefault(std::move(confirmOptions));
        const MessageBox::Layout layout{
            .style = *options,
            .buttons = {{"ok", okLabel, options->okButtonOptions},
                        {"cancel", cancelLabel, options->cancelButtonOptions, onCancelTap}},
            .verticalGap = options->verticalGap,
            .horizontalGap = options->horizontalGap};
        make<MessageBox>(slot, "confirm", std::move(callbackFunction))->open(owner, mess, layout);
    }
    return std::make_shared<Confirm>();
}

bool Confirm::isAcrive() {
    return slot.current() != nullptr;
}

Ptr<IDialog> Confirm::close(const Event*) {
    if (const auto box = slot.current())
        box->close();
    return nullptr;
}

void Confirm::setCurrentContent(const Value& record) {
    if (const auto box = slot.current())
        box->replaceMessage(record);
}

}  // namespace ui
