// Tells the user why there is no camera.
#pragma once

#include "photo/camera_adapter.h"

namespace photo {

/// For an answer without a camera. The alert is the facade's, so it takes the place of the open dialog.
void showCameraAlert(const CameraAnswer& answer);

/// For an answer that comes while the dialog is still being shown, before the facade holds it as open: the
/// alert stands on `stage` above the dialog, which stays when the alert is gone.
void showCameraAlertAbove(const CameraAnswer& answer, const Ptr<Container>& stage);

}  // namespace photo
