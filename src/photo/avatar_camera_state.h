// The snapshot step: the live camera, then the still picture to retake or save as the user's photo.
#pragma once

#include "photo/camera_adapter.h"
#include "photo/form_contracts.h"
#include "photo/snapshot_panel.h"

namespace photo {

/// It stands on the dialog's frame once there is a camera. Every way out releases the camera, and an answer
/// that comes after the state has closed starts none.
class AvatarCameraState : public SnapshotPanel, public IAvatarFormState {
public:
    explicit AvatarCameraState(Weak<IBaseViewForm> form) : form_(std::move(form)) {}

    /// Asks for the camera as soon as the dialog is on the stage.
    void open() override;
    void close() override;

private:
    void askForCamera();
    void onCameraAnswer(const CameraAnswer& answer);
    void showView(const Ptr<Camera>& camera);
    void upload(const QImage& snapshot);

    Weak<IBaseViewForm> form_;
    bool awaitsCamera_ = false;
};

}  // namespace photo
