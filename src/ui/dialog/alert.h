// A message with one button, over a shade. At most one is open.
#pragma once

#include "ui/dialog/idialog.h"
#include "ui/dialog/options.h"

namespace ui {

class MessageBox;

/// A handle acts on whichever alert is open; only `isOpen` tells its own alert from a later one.
class Alert : public IDialog {
public:
    /// Closes the open alert, and shows this one above all that `owner` has or gets; without an owner,
    /// nothing. Only the button calls back, after the alert has closed.
    static Ptr<Alert> show(const QString& mess = {}, Ptr<Container> owner = {},
                           Ptr<UIAlertOptions> alertOptions = {}, Callback<> callbackFunction = {},
                           const QString& ok_mess = "OK");
    static bool isActive();

    /// With an event, it counts as a tap on the button.
    Ptr<IDialog> close(const Event* event = nullptr) override;
    void setCurrentContent(const Value& record) override;
    bool isOpen() const override;

private:
    /// What this handle showed, to tell it from whatever is open later.
    Weak<MessageBox> shown_;
};

}  // namespace ui
