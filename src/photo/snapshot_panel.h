// The camera's live picture, then the still picture to retake or save: the camera step of both photo
// dialogs.
#pragma once

#include <QImage>

#include "photo/prelude.h"
#include "photo/video_config.h"
#include "platform/display/container.h"
#include "platform/media/camera.h"

namespace platform {
class Bitmap;
}

namespace ui {
class UIInteractiveButton;
}

namespace photo {

class LiveCameraView;

/// It makes its elements once and keeps them between visits; each showing starts with the live picture and
/// the take button. The live picture, whatever the capture size, is fitted into the box of `VideoConfig`
/// and centred under the title band, with the buttons below it.
class SnapshotPanel : public Container {
public:
    /// The frame's size while the panel stands on it.
    static constexpr int WIDTH = 410, HEIGHT = 326;

    explicit SnapshotPanel(QSize captureSize = {VideoConfig::cameraWidth, VideoConfig::cameraHeight})
        : captureSize_(captureSize) {}

    /// Makes the elements, once, before the first showing. Save hands on a copy of the snapshot, which is
    /// the live picture as it was shown, one pixel a unit.
    void build(const QString& fontFamily, Callback<const QImage&> save);
    bool isBuilt() const { return bool(camera_); }

    /// Stands on the frame and shows what the camera sees.
    void showOn(const Ptr<Container>& frame, const Ptr<Camera>& camera);
    /// Releases the camera and the snapshot, and leaves the frame.
    void takeDown();

private:
    void showLive(bool live);
    void take();
    void retake();
    void save();

    QSize captureSize_;
    Callback<const QImage&> save_;
    Ptr<UIInteractiveButton> take_btn;
    Ptr<UIInteractiveButton> retake_btn;
    Ptr<UIInteractiveButton> save_btn;
    Ptr<LiveCameraView> camera_;
    /// Shows the snapshot, at the device's pixels where the stage enlarges it.
    Ptr<Bitmap> snapshot_;
    QImage taken_;
};

}  // namespace photo
