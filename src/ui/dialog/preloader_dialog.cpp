/*
 * Creates a library animation as its only picture, and on disposal stops it, if it is a clip,
 * before removing it.
 */
#include "ui/dialog/preloader_dialog.h"

#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"

namespace ui {

void PreloaderDialog::init() {
    animation_ = Library::create("social_preloader_mc");
    addChild(animation_);
}

void PreloaderDialog::dispose() {
    if (const auto clip = as<Clip>(animation_))
        clip->stop();
    removeChild(std::exchange(animation_, nullptr));
}

}  // namespace ui
