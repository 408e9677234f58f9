// Tells the user why there is no camera.
#pragma once

#include "photo/camera_adapter.h"

namespace photo {

/// For an answer without a camera. The alert is the facade's, so it takes the place of the open dialog.
void showCameraAlert(const CameraAnswer& answer);

}  // namespace photo
