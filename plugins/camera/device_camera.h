// One of the machine's cameras, through Qt Multimedia.
#pragma once

#include <QCameraDevice>

#include "platform/media/camera.h"
#include "platform/time/clock.h"

class QVideoFrame;

namespace camera {

/// The device is open, and its light on, only while it captures.
class DeviceCamera : public platform::Camera {
public:
    explicit DeviceCamera(QCameraDevice device);
    ~DeviceCamera() override;

    QString position() const override;
    QString status() const override { return status_; }

    void start(QSize size, double framesPerSecond) override;
    void stop() override;
    bool isCapturing() const override { return capture_ != nullptr; }

private:
    struct Capture;

    void onFrame(const QVideoFrame& frame);
    void onError();

    QCameraDevice device_;
    std::unique_ptr<Capture> capture_;
    QString status_;
};

}  // namespace camera
