// A question with an OK and a Cancel button, over a shade. At most one is open.
#pragma once

#include "ui/dialog/idialog.h"
#include "ui/dialog/options.h"

namespace ui {

class MessageBox;

/// A handle acts on whichever confirmation is open; only `isOpen` tells its own from a later one.
class Confirm : public IDialog {
public:
    /// Closes the open confirmation, and shows this one above all that `owner` has or gets; without an
    /// owner, nothing. It calls back after it has closed: with true for OK, with false for any other close.
    /// `onCancelTap` follows only a tap on the second button.
    static Ptr<IDialog> show(QString mess = {}, Ptr<Container> owner = {},
                             Ptr<UIConfirmOptions> confirmOptions = {}, Callback<bool> callbackFunction = {},
                             QString okLabel = "Ok", QString cancelLabel = "Cancel",
                             Callback<> onCancelTap = {});
    static bool isAcrive();

    Ptr<IDialog> close(const Event* event = nullptr) override;
    void hide() { close(); }
    void setCurrentContent(const Value& record) override;
    bool isOpen() const override;

private:
    /// What this handle showed, to tell it from whatever is open later.
    Weak<MessageBox> shown_;
};

}  // namespace ui
