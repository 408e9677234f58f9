// The device's picture gallery.
#pragma once

#include "platform/base/callback.h"

namespace platform {

/// As it stands, this is a device without a gallery, as every desktop is; a port derives from it.
class Gallery {
public:
    virtual ~Gallery() = default;

    static Gallery& current() { return *installed(); }
    static void install(std::unique_ptr<Gallery> gallery) { installed() = std::move(gallery); }

    virtual bool isSupported() { return false; }
    /// Lets the user choose one picture. `picked` gets its file's path; a cancelled pick calls nothing.
    virtual void browseForImage(Callback<const QString&> /*picked*/) {}

private:
    static std::unique_ptr<Gallery>& installed() {
        static auto gallery = std::make_unique<Gallery>();
        return gallery;
    }
};

}  // namespace platform
