// The device's cameras.
#pragma once

#include <QStringList>

#include "platform/media/video_surface.h"

namespace platform {

/// It captures from `start` until `stop` or until it is dropped.
class Camera : public PictureSource {
public:
    /// Dispatched when the device reports a change or a failure; `status` then describes it.
    static constexpr auto STATUS = "status";

    /// "front", "back", or empty when that is not known.
    virtual QString position() const { return {}; }
    virtual QString status() const { return {}; }

    /// Pictures come in about this size and at about this rate.
    virtual void start(QSize size, double framesPerSecond) = 0;
    virtual void stop() = 0;
    virtual bool isCapturing() const = 0;
};

/// As it stands, this is a device without camera support; the back ends derive from it.
class CameraService {
public:
    virtual ~CameraService() = default;

    static CameraService& current();
    static void install(std::unique_ptr<CameraService> service);

    virtual bool isSupported() { return false; }
    virtual QStringList names() { return {}; }
    /// The camera at this index of `names`; null when there is none to be had.
    virtual Ptr<Camera> camera(int /*index*/) { return nullptr; }

    virtual bool isPermitted() { return true; }
    /// Answers later. A request that cannot even be made throws.
    virtual void requestPermission(Callback<bool> /*answer*/) {}
};

}  // namespace platform
