// A camera for machines that have none: it films a smiling face that sways among drifting lights.
#pragma once

#include "platform/media/camera.h"
#include "platform/time/timer.h"

namespace platform {

class PatternCamera : public Camera {
public:
    QString position() const override { return "front"; }

    void start(QSize size, double framesPerSecond) override;
    void stop() override { timer_.stop(); }
    bool isCapturing() const override { return timer_.isRunning(); }

private:
    void capture();

    QSize size_;
    Timer timer_;
};

}  // namespace platform
