// Destroys widgets, passing over those that are missing.
#pragma once

#include <vector>

#include "platform/display/container.h"
#include "ui/base/contracts.h"

namespace ui {

class G {
public:
    G() = delete;

    static void destroy(Ptr<IDestroyable> elem) {
        if (elem)
            elem->destroy();
    }

    static void destroyGroup(std::vector<Ptr<IDestroyable>> list) {
        for (const auto& elem : list)
            destroy(elem);
    }

    /// Takes a widget off `parent` and destroys it. One that is no direct child of `parent` is left whole.
    template <class Widget>
    static void destroyVisualDestroyable(Container* parent, Ptr<Widget> destroyable) {
        if (!destroyable || !parent->hasChild(destroyable->displayObject()))
            return;
        parent->removeChild(destroyable->displayObject());
        destroyable->destroy();
    }
};

}  // namespace ui
