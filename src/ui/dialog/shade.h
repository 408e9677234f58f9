// What keeps the pointer and the keyboard from the screen below a dialog.
#pragma once

#include "ui/dialog/options.h"

namespace ui {

Ptr<Container> makeShade(const UIPopupOptions& options);

/// Holds the keyboard focus away from the screen below a dialog while it is open, and gives it back when it
/// closes, so that the user can type on where they were.
class FocusHold {
public:
    /// Before the dialog is added to `owner`: clears the focus, and notes the node that had it last.
    void take(const Node& owner);
    /// Once the dialog has left the stage, and unless something else has the focus by then: gives it to the
    /// node that had it last, or to the one noted, if that is still on the stage and nothing covers it.
    void giveBack();

private:
    Weak<Stage> stage_;
    Weak<Node> noted_;
};

}  // namespace ui
