// A button that a click turns on and off: a check box on its own, a radio button in a toggle bar.
#pragma once

#include "ui/buttons/toggle_options.h"
#include "ui/buttons/ui_button.h"

namespace ui {

class UIToggleButton : public UIButton {
public:
    /// The frames of the skin.
    static constexpr int OFF = 1;
    static constexpr int ON = 2;

    UIToggleButton(QString className, QString label, QString value,
                   const Ptr<UIToggleButtonOptions>& options = {});

    bool checked() const { return _state; }
    /// Works in spite of a lock, and tells nobody.
    void setChecked(bool checked);
    /// The value while on, and empty while off.
    QString result() const { return _state ? _val : QString(); }

    /// The place in a toggle bar, from 1.
    uint32_t index = 0;

protected:
    void setCompenentOptions() override;
    virtual void onToggleHandler(Event& event);
    virtual void renderChange();

private:
    QString _val;
    Rgb _oncolor;
    bool _lock;
    bool _state = false;
};

}  // namespace ui
