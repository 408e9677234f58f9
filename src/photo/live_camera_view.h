// The camera's live picture, with rounded corners.
#pragma once

#include "photo/detailed_picture.h"
#include "photo/prelude.h"
#include "photo/video_config.h"
#include "platform/display/container.h"
#include "platform/media/camera.h"

namespace photo {

/// The picture is fitted into the box of `VideoConfig`. The camera runs from `start` until `release`, and
/// never after the view has left the stage or is gone.
class LiveCameraView : public Container {
public:
    explicit LiveCameraView(QSize captureSize = {VideoConfig::cameraWidth, VideoConfig::cameraHeight},
                            double cornerRadius = 10);
    ~LiveCameraView() override;

    /// Releases the former camera first.
    void start(Ptr<Camera> camera);
    /// Stops the camera and clears the picture.
    void release();

    /// The present picture with square corners, filling the whole box: the capture fitted into it and
    /// stretched over a gap of a few units, with a wider gap left black; black until the camera has sent a
    /// picture.
    QImage snapshot() const { return snapshot(1).picture; }
    /// The same at `density` pixels a unit.
    DetailedPicture snapshot(double density) const;

protected:
    void init() override;
    void stagePresenceChanged(bool present) override;

private:
    void logStatus();

    QSize captureSize_;
    /// The capture size fitted into the box.
    QSizeF shownSize_;
    double cornerRadius_;
    Ptr<VideoSurface> surface_;
    Ptr<Camera> camera_;
};

}  // namespace photo
