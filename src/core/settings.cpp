/*
 * Holds the single `Settings` object, built on the first call.
 */
#include "core/settings.h"

namespace core {

Settings& settings() {
    static Settings current;
    return current;
}

}  // namespace core
