// The pickers, which bring a picture of the user's choice into the client at a moderate size.
#pragma once

#include <QImage>

#include "photo/prelude.h"
#include "platform/events/event_dispatcher.h"

namespace photo {

/// A cancelled pick announces nothing, and neither does a file that is broken or too large.
class IImageLoader : public EventDispatcher {
public:
    static constexpr auto IMAGE_UPLOADED = "ImageUploaded";
    static constexpr qint64 MAX_FILE_BYTES = 64 << 20;

    /// Opens the picker; the picture comes later, provided that the picker is still held.
    virtual void browse() = 0;

    /// Where `IMAGE_UPLOADED` is announced.
    EventDispatcher& dispatcher() { return *this; }
    /// Upright, transparent and within 640 x 480; null until the first announcement.
    const QImage& bmpData() const { return bmpData_; }

protected:
    void load(const QString& path);

private:
    QImage bmpData_;
};

/// Picks with the system's file browser.
class ImageLoader : public IImageLoader {
public:
    void browse() override;
};

/// Picks from the device's gallery; does nothing where `Gallery::current()` is not supported.
class MobileImageLoader : public IImageLoader {
public:
    void browse() override;
};

/// The gallery's picker where the device has a gallery, else the file browser's.
Ptr<IImageLoader> makeImagePicker();

}  // namespace photo
