// The step before a video room: the user's live picture beside the rules, and OK to go in.
#pragma once

#include "photo/camera_adapter.h"
#include "photo/form_contracts.h"
#include "platform/time/timer.h"

namespace platform {
class TextField;
}

namespace photo {

class LiveCameraView;

/// It holds its elements, and stands on the dialog's frame once there is a camera to show.
class CheckCameraState : public Container, public IAvatarFormState {
public:
    explicit CheckCameraState(Weak<IBaseViewForm> form) : form_(std::move(form)) {}

    /// Asks for the camera as soon as the dialog is on the stage.
    void open() override;
    void close() override;

    /// Once the view is built, replaces the rules by a hint for devices without a camera.
    void showNoCameraNotice();

private:
    void askForCamera();
    void onCameraAnswer(const CameraAnswer& answer);
    void showView(const Ptr<Camera>& camera);
    void buildView();
    void addOkButton();
    Ptr<TextField> addText(const QString& name, const QString& text, const QString& align);
    void placeRules(double gap);

    Weak<IBaseViewForm> form_;
    bool awaitsCamera_ = false;
    Timer alertDelay_;

    Ptr<Container> placeholder_;
    Ptr<LiveCameraView> camera_;
    Ptr<TextField> rules_;
    Ptr<TextField> warning_;
};

}  // namespace photo
