// What a popup asks of its content.
#pragma once

#include "ui/base/contracts.h"

namespace ui {

/// The content may dispatch `PopUpView::CONTENT_CLOSED` and `PopUpView::CONTENT_RESIZED` on its node.
class IPopUpViewContainer : public IDisplayable {
public:
    /// Called once when the popup closes, before the content's node is taken away.
    virtual void dispose() = 0;
};

}  // namespace ui
