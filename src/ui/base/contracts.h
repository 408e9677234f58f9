// The two contracts that widgets fulfil.
#pragma once

#include "platform/display/node.h"
#include "ui/prelude.h"

namespace ui {

class IDestroyable {
public:
    virtual ~IDestroyable() = default;

    /// Releases children, listeners and references. Taking the widget off its parent is the owner's job.
    virtual void destroy() = 0;
};

class IDisplayable {
public:
    virtual ~IDisplayable() = default;

    /// The node that the owner adds to the screen: the widget itself, unless it says otherwise.
    virtual Ptr<Node> displayObject() { return share(dynamic_cast<Node*>(this)); }
};

}  // namespace ui
