#include "ui/dialog/shade.h"

#include "platform/display/stage.h"

namespace ui {

Ptr<Container> makeShade(const UIPopupOptions& options) {
    auto shade = make<Container>();
    shade->setName("shadow_bg");
    shade->fillRect(QRectF(0, 0, options.screenWidth, options.screenHeight), options.shadowColor,
                    options.shadowOpacity);
    return shade;
}

void dropFocusOutside(const Node& dialog) {
    const auto focus = dialog.stage() ? dialog.stage()->focus() : nullptr;
    if (focus && !focus->isInside(dialog))
        dialog.stage()->setFocus(nullptr);
}

}  // namespace ui
