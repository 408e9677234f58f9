// A button whose skin lights up under the pointer and does not change when pressed.
#pragma once

#include "ui/buttons/ui_button.h"

namespace ui {

class UIInteractiveButton : public UIButton {
public:
    static constexpr int NORMAL = 1;
    static constexpr int OVER = 2;

    UIInteractiveButton(QString className, QString label, Ptr<UIButtonOptions> options = {})
        : UIButton(std::move(className), std::move(label), std::move(options)) {}

    void destroy() override;

protected:
    void setCompenentOptions() override;
};

}  // namespace ui
