/*
 * Holds the program's single camera service, at first the base class without camera support;
 * `install` destroys the one it replaces, which ends references obtained from `current`.
 */
#include "platform/media/camera.h"

namespace platform {
namespace {

std::unique_ptr<CameraService>& installed() {
    static auto service = std::make_unique<CameraService>();
    return service;
}

}  // namespace

CameraService& CameraService::current() {
    return *installed();
}

void CameraService::install(std::unique_ptr<CameraService> service) {
    installed() = std::move(service);
}

}  // namespace platform
