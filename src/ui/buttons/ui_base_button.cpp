/*
 * Joins a skin and its options record to the press feedback of the container, and takes clicks as
 * a whole rather than through its children.
 */
#include "ui/buttons/ui_base_button.h"

#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"

namespace ui {

// The skin's name is read once, here: changing `backgroundSkin` in a shared record later does not
// swap the skin.
UIBaseButton::UIBaseButton(QString value, const Ptr<UIContainerOptions>& options, bool copyOptions)
    : UIContainer(options ? options->backgroundSkin : Library::PLAIN),
      _options(options && copyOptions ? options->clone() : orDefault(options)),
      _value(std::move(value)) {}

void UIBaseButton::init() {
    UIContainer::init();
    setPointerChildren(false);
    setCursor(Cursor::Hand);
    showPresses();
}

void UIBaseButton::onOver() {
    showFrame(mc, OVER);
}

void UIBaseButton::disable() {
    showFrame(mc, DISABLED);
}

void UIBaseButton::destroy() {
    _options = nullptr;
    UIContainer::destroy();
}

}  // namespace ui
