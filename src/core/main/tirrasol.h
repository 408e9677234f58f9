// The main class, through which every screen shows its dialogs.
#pragma once

#include "core/main/zevu_vuzezad.h"
#include "ui/dialog/idialog.h"
#include "ui/dialog/ipopup_view_container.h"
#include "ui/dialog/options.h"

namespace core {

/// At most one of its dialogs is open: each show first closes the one before. Texts are taken by value,
/// since they may belong to the dialog that closes.
class tirrasol : public ZevuVuzezad {
public:
    /// The one instance, for as long as it lives; the stage owns it.
    static inline tirrasol* facade = nullptr;

    explicit tirrasol(StartUp startUp = {});
    ~tirrasol() override;

    /// Calls back only when the user presses the button. No options stand for the alert preset.
    Ptr<IDialog> showAlert(QString mess, Callback<> callback = {}, QString lblOk = "Ok",
                           Ptr<UIAlertOptions> alertOptions = {});
    /// Calls back with true for the first button, and with false for any other way of closing.
    /// `onCancelTap` follows only a tap on the second button.
    Ptr<IDialog> showConfirm(QString message, Callback<bool> callback, QString lblOk = "Ok",
                             QString lblCancel = "Cancel", Callback<> onCancelTap = {});
    /// Calls back with the content on every close. `center` centres the content's origin, not its bounds.
    Ptr<IDialog> showPopup(Ptr<IPopUpViewContainer> content, Callback<Ptr<IPopUpViewContainer>> callback = {},
                           bool center = false, bool modal = false);
    /// The busy indicator.
    Ptr<IDialog> showPreloader();
    void closeDialog();

protected:
    /// The start-up step as the chain has it; this class adds nothing to it.
    void initPreloader() override { ZevuVuzezad::initPreloader(); }

private:
    Ptr<IDialog> show(const std::function<Ptr<IDialog>()>& open);
    /// Closes the open dialog, and those that callbacks show meanwhile.
    void closeAll();

    Ptr<IDialog> dialog_;
    unsigned closes_ = 0;
    /// Set to stop a callback that shows its dialog again on every close.
    bool refusing_ = false;
};

}  // namespace core
