// The toolkit's one rule for halving, which keeps everything that is centred on whole pixels.
#pragma once

#include "platform/base/numbers.h"

namespace ui {

/// Cuts the fraction off and then rounds down: 79 gives 39, 7.9 gives 3, -3 gives -2.
inline int half(double length) {
    return platform::toInt32(length) >> 1;
}

}  // namespace ui
