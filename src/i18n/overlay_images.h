// The pictures, a man's and a woman's, that a language may lay over a kissed player.
#pragma once

#include "i18n/prelude.h"
#include "platform/display/container.h"

namespace i18n {

/// Gives each message table its own two parents of the pictures, empty until its `loadImgs` fills them.
template <class Table>
struct OverlayImages {
    static const Ptr<Container>& kissedMSprite() {
        static const auto sprite = make<Container>();
        return sprite;
    }
    static const Ptr<Container>& kissedWSprite() {
        static const auto sprite = make<Container>();
        return sprite;
    }
};

/// Fetches `file` from the current language's folder on the server, and centres it in `parent` at `y`.
void loadOverlayImage(const QString& file, const Ptr<Container>& parent, int y,
                      Callback<const QString&> failed = {});

}  // namespace i18n
