// The kinds of camera that the client can run with.
#pragma once

#include "platform/media/camera.h"

namespace platform {

/// - "device": the machine's cameras, through a plug-in that is loaded on first use.
/// - "pattern": one camera that shows a moving test picture.
/// - "denied": the same, but the user refuses permission.
/// - "none", and any other name: no camera support.
std::unique_ptr<CameraService> makeCameraService(const QString& backEnd);

}  // namespace platform

/// The entry point of the camera plug-in. The service lasts as long as the program.
extern "C" platform::CameraService* tirrasolCameraService();
