// Gets a camera from the device, and the user's permission to use it.
#pragma once

#include "photo/prelude.h"
#include "platform/media/camera.h"

namespace photo {

struct CameraAnswer {
    bool error = false;
    Ptr<Camera> camera;  ///< Null after an error, and also when the device had none to give.
    QString msg;         ///< What went wrong.
};

class CameraAdapter {
public:
    static constexpr auto PERMISSION_DENIED = "permission denied";
    static constexpr auto NOT_SUPPORTED = "camera is not supported";

    /// Answers once: within the call, or after the permission prompt. The camera is not yet capturing.
    static void requestCamera(Callback<const CameraAnswer&> callback, bool strictMode = false);

    /// The first camera at this position. Failing that the last camera, or in strict mode none.
    static Ptr<Camera> getCamera(const QString& position = "front", bool strictMode = false);
};

}  // namespace photo
