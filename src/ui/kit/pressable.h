// The base of the kit's captioned symbols that look pressed while the pointer is down on them.
#pragma once

#include "platform/symbols/symbol.h"
#include "platform/text/text_field.h"
#include "ui/prelude.h"

namespace ui::kit {

/// The frames of a skin that has both looks.
constexpr int RELEASED_FRAME = 1;
constexpr int PRESSED_FRAME = 2;

class Pressable : public Symbol {
public:
    void showPressed(bool pressed);

    /// The released look, the pressed look and the touch area.
    Ptr<Container> up;
    Ptr<Container> down;
    Ptr<Container> hit;
    Ptr<TextField> field;

protected:
    explicit Pressable(const QString& symbolName) : Symbol(symbolName) {}

    void init() override;
    /// Where a press shows the pressed look.
    virtual Container& pressArea() { return *this; }
};

}  // namespace ui::kit
