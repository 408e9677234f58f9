// The popup form of the password reminder: a piece of artwork with its parts at hand.
#pragma once

#include "platform/display/container.h"
#include "platform/text/text_field.h"
#include "screens/prelude.h"
#include "ui/dialog/ipopup_view_container.h"

namespace screens {

class ForgotForm : public Container, public IPopUpViewContainer {
public:
    ForgotForm(QString symbolName, double scale) : symbolName_(std::move(symbolName)), scale_(scale) {}

    void dispose() override {}

    Ptr<TextField> message_lbl, email_inp;
    Ptr<Container> ok_btn, cancel_btn;
    Ptr<TextField> ok_btn_lbl, cancel_btn_lbl;

protected:
    void init() override;

private:
    QString symbolName_;
    double scale_;
};

}  // namespace screens
