// Asks for the account's e-mail address and has the server mail a password reminder to it.
#pragma once

#include "screens/start/forgot_form.h"

namespace screens {

/// Its owner keeps it; replies that arrive after it has gone are dropped.
class PasswordReminder : public Object {
public:
    explicit PasswordReminder(Callback<> onTransportFailure)
        : onTransportFailure_(std::move(onTransportFailure)) {}

    /// Shows a new, empty form.
    void open() { openWith({}); }

private:
    void openWith(const QString& address);
    void onKey(KeyEvent& event);
    void sendReminderHandler();
    void refuse(const QString& reason);
    void onSendRemindHandler(const QString& replyText);
    void onSendRemindFail();
    void closePopUpWinHandler();

    Callback<> onTransportFailure_;
    /// The popup owns the form.
    Weak<ForgotForm> forgotForm;
};

}  // namespace screens
