// Conversions from reals to whole numbers that are defined for every input.
#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

/// Cuts the fraction off toward zero and wraps at 32 bits; NaN and the infinities give 0.
inline uint32_t toUint32(double value) {
    if (!std::isfinite(value))
        return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(std::fmod(value, 4294967296.0)));
}

/// The same, read as a signed number.
inline int32_t toInt32(double value) {
    return static_cast<int32_t>(toUint32(value));
}

}  // namespace platform
