// The older set of messages, kept for room modules that read it. It has no translations of its own.
#pragma once

#include "core/utils/utils.h"
#include "i18n/messages.h"
#include "i18n/overlay_images.h"

namespace i18n {

class LangObj : public OlderMessages, public OverlayImages<LangObj> {
public:
    /// Loads both overlay images past every cache, named or not; a failure is silent.
    static void loadImgs() {
        loadOverlayImage(kissed_m_img + Utils::noCache(), kissedMSprite(), kissedY);
        loadOverlayImage(kissed_w_img + Utils::noCache(), kissedWSprite(), kissedY);
    }

private:
    static constexpr int kissedY = 5;
};

}  // namespace i18n
