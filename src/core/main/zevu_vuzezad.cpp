/*
 * Registers one more picture, at the design scale, after those of the base start-up.
 */
#include "core/main/zevu_vuzezad.h"

#include "core/config/app_config.h"
#include "core/main/graphics_cache.h"

namespace core {

void ZevuVuzezad::initCacheGraphics() {
    MainW::initCacheGraphics();
    GraphicsCache().cacheDisplayObject("private_bg", 0, 0, AppConfig::scaleFactor);
}

}  // namespace core
