/*
 * Shows the over frame while the pointer is on the skin, if the skin has frames.
 */
#include "ui/buttons/ui_interactive_button.h"

#include "platform/symbols/symbol.h"

namespace ui {

void UIInteractiveButton::setCompenentOptions() {
    setCursor(Cursor::Hand);
    const bool hasFrames = showFrame(mc, NORMAL);
    // The listeners sit on the skin, so it must take the pointer as a child.
    setPointerChildren(hasFrames);
    if (!hasFrames)
        return;
    mc->on(PointerEvent::OVER, this, [this] { showFrame(mc, OVER); });
    mc->on(PointerEvent::OUT, this, [this] { showFrame(mc, NORMAL); });
}

void UIInteractiveButton::destroy() {
    if (mc)
        mc->off(this);
    UIButton::destroy();
}

}  // namespace ui
