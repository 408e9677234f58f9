// What keeps the pointer and the keyboard from the screen below a dialog.
#pragma once

#include "ui/dialog/options.h"

namespace ui {

Ptr<Container> makeShade(const UIPopupOptions& options);

/// Clears the keyboard focus, unless it lies inside `dialog`.
void dropFocusOutside(const Node& dialog);

}  // namespace ui
