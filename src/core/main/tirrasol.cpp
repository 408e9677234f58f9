#include "core/main/tirrasol.h"

#include <QScopedValueRollback>

#include "core/config/config_loader.h"
#include "ui/dialog/alert.h"
#include "ui/dialog/confirm.h"
#include "ui/dialog/popup_view.h"
#include "ui/dialog/preloader_dialog.h"

namespace core {
namespace {

constexpr int MAX_CLOSE_ROUNDS = 8;

}  // namespace

tirrasol::tirrasol(StartUp startUp) : ZevuVuzezad(std::move(startUp)) {
    facade = this;
}

tirrasol::~tirrasol() {
    if (facade == this)
        facade = nullptr;
}

Ptr<IDialog> tirrasol::showAlert(QString mess, Callback<> callback, QString lblOk,
                                 Ptr<UIAlertOptions> alertOptions) {
    return show([&] {
        return Alert::show(mess, share(this), alertOptions ? alertOptions : ConfigLoader::getAlertOptions(),
                           callback, lblOk);
    });
}

Ptr<IDialog> tirrasol::showConfirm(QString message, Callback<bool> callback, QString lblOk, QString lblCancel,
                                   Callback<> onCancelTap) {
    return show([&] {
        return Confirm::show(message, share(this), ConfigLoader::getConfirmOptions(), callback, lblOk,
                             lblCancel, onCancelTap);
    });
}

Ptr<IDialog> tirrasol::showPopup(Ptr<IPopUpViewContainer> content,
                                 Callback<Ptr<IPopUpViewContainer>> callback, bool center, bool modal) {
    return show([&] {
        return PopUpView::show(share(this), content, ConfigLoader::getPopupOptions(center, modal), callback);
    });
}

Ptr<IDialog> tirrasol::showPreloader() {
    return showPopup(make<PreloaderDialog>(), {}, true, false);
}

void tirrasol::closeDialog() {
    ++closes_;
    // Forgotten first, because its callback may show the next one. One that has closed already is not asked:
    // its handle would close whatever of its kind is open now, shown past the facade.
    if (const auto dialog = std::exchange(dialog_, nullptr); dialog && dialog->isOpen())
        dialog->close();
}

Ptr<IDialog> tirrasol::show(const std::function<Ptr<IDialog>()>& open) {
    if (refusing_)
        return nullptr;
    closeAll();

    const unsigned closesBefore = closes_;
    const Ptr<IDialog> dialog = open();
    // While it was opening, its content may have asked for a close or for another dialog. That request holds.
    if (closes_ == closesBefore)
        dialog_ = dialog;
    else if (dialog && dialog->isOpen())
        dialog->close();
    return dialog;
}

void tirrasol::closeAll() {
    int round = 0;
    do {
        const QScopedValueRollback refusal(refusing_, ++round >= MAX_CLOSE_ROUNDS);
        closeDialog();
    } while (dialog_);
}

}  // namespace core
