// The events that the stage makes from the pointer and the keyboard. All of them bubble.
#pragma once

#include <QPointF>
#include <QString>

#include "platform/events/event.h"

namespace platform {

class PointerEvent : public Event {
public:
    static constexpr auto DOWN = "pointerDown";
    static constexpr auto UP = "pointerUp";
    static constexpr auto MOVE = "pointerMove";
    /// Follows the release, when it landed on the node that was pressed.
    static constexpr auto CLICK = "click";
    static constexpr auto OVER = "pointerOver";
    static constexpr auto OUT = "pointerOut";

    PointerEvent(std::string_view type, QPointF position) : Event(type, true), stagePosition(position) {}

    const QPointF stagePosition;
};

/// One press of a key, with the text that it types.
struct KeyStroke {
    int key = 0;  ///< A `Qt::Key`.
    QString text;
    Qt::KeyboardModifiers modifiers;
};

/// Sent to the focus, or to the stage while there is none, before the key has its usual effect.
class KeyEvent : public Event {
public:
    static constexpr auto DOWN = "keyDown";

    explicit KeyEvent(KeyStroke pressed) : Event(DOWN, true), stroke(std::move(pressed)) {}

    bool isEnter() const { return stroke.key == Qt::Key_Return || stroke.key == Qt::Key_Enter; }

    const KeyStroke stroke;
};

struct FocusEvent {
    static constexpr auto IN = "focusIn";
    static constexpr auto OUT = "focusOut";
};

}  // namespace platform
