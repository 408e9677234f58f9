// The snapshot step: the live camera, then the still picture to retake or save as the user's photo.
#pragma once

#include "photo/camera_adapter.h"
#include "photo/form_contracts.h"

namespace platform {
class Bitmap;
}

namespace ui {
class UIInteractiveButton;
}

namespace photo {

class LiveCameraView;

/// It holds its elements between visits and stands on the dialog's frame once there is a camera. Every way
/// out releases the camera, and an answer that comes after the state has closed starts none.
class AvatarCameraState : public Container, public IAvatarFormState {
public:
    explicit AvatarCameraState(Weak<IBaseViewForm> form) : form_(std::move(form)) {}

    /// Asks for the camera as soon as the dialog is on the stage.
    void open() override;
    void close() override;

private:
    void askForCamera();
    void onCameraAnswer(const CameraAnswer& answer);
    void showView(const Ptr<Camera>& camera);
    void buildView();
    Ptr<UIInteractiveButton> addButton(const QString& name, const QString& label, const QRectF& place,
                                       void (AvatarCameraState::*clicked)());
    void showLive(bool live);

    void take();
    void retake();
    void save();

    Weak<IBaseViewForm> form_;
    bool awaitsCamera_ = false;

    Ptr<UIInteractiveButton> take_btn;
    Ptr<UIInteractiveButton> retake_btn;
    Ptr<UIInteractiveButton> save_btn;
    Ptr<LiveCameraView> camera_;
    Ptr<Bitmap> snapshot_;
};

}  // namespace photo
