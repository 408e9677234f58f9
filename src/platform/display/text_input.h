// How the stage drives a node whose text can be selected or edited.
#pragma once

#include <QPointF>
#include <QVariant>

#include "platform/display/input_events.h"

class QInputMethodEvent;

namespace platform {

/// Points and rectangles are in the node's own coordinates.
class TextInput {
public:
    virtual ~TextInput() = default;

    virtual bool isEditable() const = 0;
    virtual void setFocused(bool focused) = 0;
    virtual void selectAll() = 0;

    /// A press that is the `clicks`-th in a quick row; `extend` keeps the selection's anchor.
    virtual void pressAt(QPointF point, int clicks, bool extend) = 0;
    virtual void dragTo(QPointF point) = 0;
    virtual void handleKey(const KeyStroke& stroke) = 0;

    virtual void compose(const QInputMethodEvent& event) = 0;
    virtual QVariant queryInputMethod(Qt::InputMethodQuery query) const = 0;
};

}  // namespace platform
