/*
 * Lays buttons and separators out from left to right and switches the other buttons off when one
 * is selected. init appends the buttons handed to the constructor, numbering them from 1, and then
 * listens for their clicks. A click and a written index both go through select, but only the click
 * calls back and dispatches.
 */
#include "ui/buttons/ui_toggle_bar.h"

#include <cstdlib>

#include "platform/symbols/library.h"
#include "ui/base/half.h"

namespace ui {

namespace {

constexpr int SEPARATOR_DROP = 2;

}  // namespace

UIToggleBar::UIToggleBar(Buttons&& buttons, uint32_t defaultSelect, Callback<> callback, int offset,
                         QString separatorClassName)
    : _list(std::move(buttons)),
      _defaultSelect(defaultSelect),
      _callback(std::move(callback)),
      _offset(offset),
      _separatorClass(std::move(separatorClassName)) {}

void UIToggleBar::init() {
    // addButton appends to _list, so the loop must run over a list moved out of it.
    const Buttons buttons = std::exchange(_list, {});
    for (const auto& button : buttons) {
        addButton(button);
        if (!_separatorClass.isEmpty() && button != buttons.back())
            addSeparator(button);
    }
    on(PointerEvent::CLICK, this, &UIToggleBar::onClick);
}

void UIToggleBar::addButton(const Ptr<UIToggleButton>& button) {
    _list.push_back(button);
    button->index = static_cast<uint32_t>(_list.size());
    if (button->index == _defaultSelect) {
        button->setChecked(true);
        // el stays null, so the default selection gives a result but no current button.
        _result = button->result();
    }
    append(button);
}

void UIToggleBar::addSeparator(const Ptr<UIToggleButton>& button) {
    const auto separator = Library::create(_separatorClass);
    separator->setY(std::abs(half(button->height() - separator->height())) + SEPARATOR_DROP);
    append(separator);
}

void UIToggleBar::append(const Ptr<Node>& node) {
    addChild(node);
    node->setX(_rightPos);
    _rightPos = toInt32(node->x() + node->width() + _offset);
}

void UIToggleBar::setSelectedIndex(uint32_t position) {
    // Read before select replaces el; position 2 then makes the button with index 3 current.
    _lastIndex = selectedIndex();
    if (position < _list.size())
        select(_list[position]);
}

UIToggleBar::Item UIToggleBar::selectedItem() const {
    return el ? Item{el->label(), el->result()} : Item{"unknown", "no result"};
}

void UIToggleBar::select(Ptr<UIToggleButton> button) {
    for (const auto& other : _list)
        other->setChecked(false);
    el = std::move(button);
    el->setChecked(true);
    _result = el->result();
}

void UIToggleBar::onClick(Event& event) {
    auto* button = event.targetAs<UIToggleButton>();
    if (!button)
        return;
    if (el)
        _lastIndex = el->index;
    // The button has already toggled itself by now. Clicking a lit one without a lock turned it
    // off, and select turns it on again; a locked one that is on stops the event before it gets
    // here.
    select(share(button));
    _callback();
    dispatch(CHANGE);
}

void UIToggleBar::destroy() {
    off(PointerEvent::CLICK, this, &UIToggleBar::onClick);
    _callback = {};
    for (const auto& button : std::exchange(_list, {}))
        button->destroy();
    el = nullptr;
}

}  // namespace ui
