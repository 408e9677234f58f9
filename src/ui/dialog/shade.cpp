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

// A sign-in button or the Enter key may have let go of the focus a moment before the dialog came, so it is
// the node that had it last that counts, not only the one that has it.
void FocusHold::take(const Node& owner) {
    Stage* const stage = owner.stage();
    if (!stage)
        return;
    stage_ = share(stage);
    noted_ = stage->lastFocus();
    stage->setFocus(nullptr);
}

// Another node that took the focus while the dialog was open comes first. A field inside the dialog has left
// the stage with it, and the stage recalls nothing then, so the node noted at the start counts.
void FocusHold::giveBack() {
    const auto stage = std::exchange(stage_, {}).lock();
    const auto noted = std::exchange(noted_, {}).lock();
    if (!stage || stage->focus())
        return;
    const auto node = stage->lastFocus() ? stage->lastFocus() : noted;
    if (node && node->stage() == stage.get() && stage->reaches(*node))
        stage->setFocus(node);
}

}  // namespace ui
