// The older photo dialog: the user's picture from the picture host, replaced by a gallery picture or by a
// snapshot, all in one window that stands over a screen of the caller's choice.
#pragma once

#include "photo/camera_adapter.h"
#include "platform/display/container.h"
#include "platform/text/text_style.h"

namespace photo {

class PhotoMakerForm;
class PicturePanel;
class SnapshotPanel;

/// One at a time. It lays its shade and its frame over the owner and keeps them above whatever the owner
/// gets later; the owner holds it while it is shown. Every way out releases the camera, and a camera that
/// comes after the dialog has left its picture state is never started.
class MakePhoto : public Container {
public:
    static constexpr auto USE_PHOTO = "usePhoto";
    static constexpr auto MAKE_PHOTO = "makePhoto";

    /// The camera's capture size, which a caller may change before it opens the dialog.
    static inline int cameraWidth = 320;
    static inline int cameraHeigh = 240;

    /// With no dialog open: makes one, shows it over `owner` when there is one, and gives it. With one
    /// open: closes that one without its callback, and gives null.
    static Ptr<MakePhoto> show(const QString& mess = {}, const Ptr<Container>& owner = {},
                               Callback<> callbackFunction = {}, double scale = 1,
                               const QString& fontFamily = DEVICE_FONT);
    static bool isActive();

    /// The folder of the users' pictures, each named by the user id, and the upload address.
    static QString avatarsUrl();
    static QString sendAvatarsUrl();

    MakePhoto(double scale, QString fontFamily) : scale_(scale), fontFamily_(std::move(fontFamily)) {}

    /// Without an event (the OK button) the callback follows; the close button passes its click.
    void close(const Event* event = nullptr);

    /// `USE_PHOTO`, `MAKE_PHOTO`, or empty once closed.
    const QString& currentState() const { return currentState_; }
    Ptr<PhotoMakerForm> photoMaker() const { return photoMaker_; }

protected:
    void init() override;

private:
    void showOver(const Ptr<Container>& owner, const QString& mess);
    void stayOnTop();
    void centre();

    void openPictureState();
    void buildPictureState();
    void askForCamera();
    void onCameraAnswer(const CameraAnswer& answer);

    void openCameraState(const Ptr<Camera>& camera);
    void buildCameraState();

    void upload(const QImage& picture);
    void onUploaded();
    void takeDownState();

    double scale_;
    QString fontFamily_;
    Callback<> callback_;
    Weak<Container> owner_;
    QString currentState_;
    bool awaitsCamera_ = false;

    Ptr<Container> fog_;
    Ptr<PhotoMakerForm> photoMaker_;

    // The two states, each made on its first visit and kept.
    Ptr<PicturePanel> usePhoto_;
    Ptr<SnapshotPanel> makePhoto_;
};

}  // namespace photo
