/*
 * Creates the form's artwork from its symbol, scales it, and looks up the text fields and buttons
 * that its users work with directly.
 */
#include "screens/start/forgot_form.h"

#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"

namespace screens {

void ForgotForm::init() {
    const auto artwork = Library::create(symbolName_);
    artwork->setScale(scale_);
    addChild(artwork);

    message_lbl = artwork->part<TextField>("message_lbl");
    email_inp = artwork->part<TextField>("email_inp.input");
    ok_btn = artwork->part("ok_btn");
    cancel_btn = artwork->part("cancel_btn");
    ok_btn_lbl = ok_btn->part<TextField>("label");
    cancel_btn_lbl = cancel_btn->part<TextField>("label");
    for (const auto& button : {ok_btn, cancel_btn}) {
        showFrame(button, 1);
        button->setCursor(Cursor::Hand);
        // A tap on the label inside then has the button itself as its target.
        button->setPointerChildren(false);
    }
}

}  // namespace screens
