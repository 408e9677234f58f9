/*
 * Picks a camera and settles the permission before handing it over. Each outcome of requestCamera,
 * refusals and exceptions included, reaches the caller as a CameraAnswer through the callback,
 * while getCamera only looks a camera up and asks for no permission.
 */
#include "photo/camera_adapter.h"

namespace photo {
namespace {

void askPermission(const Ptr<Camera>& camera, const Callback<const CameraAnswer&>& callback) {
    const auto answer = [camera, callback](bool granted) {
        callback(granted ? CameraAnswer{.camera = camera}
                         : CameraAnswer{.error = true, .msg = CameraAdapter::PERMISSION_DENIED});
    };
    try {
        CameraService::current().requestPermission({callback.owner(), answer});
    } catch (const std::exception& failure) {
        // A request that throws becomes an error answer too, so the caller is not left waiting.
        callback({.error = true, .msg = failure.what()});
    }
}

}  // namespace

void CameraAdapter::requestCamera(Callback<const CameraAnswer&> callback, bool /*strictMode*/) {
    CameraService& service = CameraService::current();
    if (!service.isSupported())
        return callback({.error = true, .msg = NOT_SUPPORTED});

    // Phones list the camera that faces the user last.
    const Ptr<Camera> camera = service.camera(std::max(int(service.names().size()) - 1, 0));
    // A null camera is answered at once and without an error, since there is nothing to ask
    // permission for.
    if (!camera || service.isPermitted())
        return callback({.camera = camera});
    askPermission(camera, callback);
}

Ptr<Camera> CameraAdapter::getCamera(const QString& position, bool strictMode) {
    CameraService& service = CameraService::current();
    const qsizetype count = service.isSupported() ? service.names().size() : 0;
    Ptr<Camera> camera;
    for (int index = 0; index < count; ++index) {
        camera = service.camera(index);
        if (camera && !position.isEmpty() && camera->position() == position)
            return camera;
    }
    // Here the variable holds whatever the last index gave, which may be null.
    return strictMode ? nullptr : camera;
}

}  // namespace photo
