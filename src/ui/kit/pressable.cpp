#include "ui/kit/pressable.h"

namespace ui::kit {

void Pressable::init() {
    Symbol::init();
    up = part("up");
    down = part("down");
    hit = part("hit");
    field = part<TextField>("field");

    showFrame(down, PRESSED_FRAME);
    showPressed(false);
    Container& area = pressArea();
    area.on(PointerEvent::DOWN, this, [this] { showPressed(true); });
    // A press that slides off is released elsewhere, and would leave the pressed look behind.
    for (const auto type : {PointerEvent::UP, PointerEvent::OUT})
        area.on(type, this, [this] { showPressed(false); });
}

void Pressable::showPressed(bool pressed) {
    up->setVisible(!pressed);
    down->setVisible(pressed);
}

}  // namespace ui::kit
