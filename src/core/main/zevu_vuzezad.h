// The start-up of the edition with a private room.
#pragma once

#include "core/main/main_w.h"

namespace core {

class ZevuVuzezad : public MainW {
public:
    using MainW::MainW;

protected:
    void initCacheGraphics() override;
};

}  // namespace core
