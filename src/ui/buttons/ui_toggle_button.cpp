/*
 * Flips the state on a click and shows it through the skin's frame and the label's colour. Clicks
 * go through setChecked, as outside changes do, so the look follows the state in both cases.
 */
#include "ui/buttons/ui_toggle_button.h"

#include "platform/symbols/symbol.h"

namespace ui {

UIToggleButton::UIToggleButton(QString className, QString label, QString value,
                               const Ptr<UIToggleButtonOptions>& options)
    : UIButton(std::move(className), std::move(label), options),
      _val(std::move(value)),
      _oncolor(options ? options->oncolor : 0),
      _lock(options && options->lock) {}

void UIToggleButton::setChecked(bool checked) {
    _state = checked;
    renderChange();
}

void UIToggleButton::setCompenentOptions() {
    // Clicks must name the button itself as their target, since a toggle bar casts that target to
    // find it.
    setPointerChildren(false);
    setCursor(Cursor::Hand);
    on(PointerEvent::CLICK, this, &UIToggleButton::onToggleHandler);
}

void UIToggleButton::onToggleHandler(Event& event) {
    if (_state && _lock)
        event.stopImmediately();
    else
        setChecked(!_state);
}

void UIToggleButton::renderChange() {
    showFrame(mc, _state ? ON : OFF);
    if (uilabel)
        uilabel->setTextColor(_state ? _oncolor : _options->color);
}

}  // namespace ui
