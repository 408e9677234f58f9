#include "photo/live_camera_view.h"

#include <algorithm>

#include "core/log/mlogger.h"
#include "platform/display/picture.h"
#include "platform/time/clock.h"

namespace photo {
namespace {

constexpr QSize BOX(VideoConfig::videoWidth, VideoConfig::videoHeight);

}  // namespace

LiveCameraView::LiveCameraView(QSize captureSize, double cornerRadius)
    : captureSize_(captureSize), cornerRadius_(cornerRadius) {}

LiveCameraView::~LiveCameraView() {
    if (camera_)
        camera_->stop();
}

void LiveCameraView::init() {
    const double scale =
        std::min(1.0 * BOX.width() / captureSize_.width(), 1.0 * BOX.height() / captureSize_.height());
    const auto corners = add<Shape>({});
    corners->fillRoundedRect({{}, QSizeF(captureSize_) * scale}, cornerRadius_, 0, 0);
    surface_ = add<VideoSurface>({}, captureSize_);
    surface_->setScale(scale);
    surface_->setMask(corners);
}

void LiveCameraView::start(Ptr<Camera> camera) {
    release();
    camera_ = std::move(camera);
    camera_->on(Camera::STATUS, this, &LiveCameraView::logStatus);
    surface_->attach(camera_);
    camera_->start(captureSize_, Clock::frameRate());
}

void LiveCameraView::release() {
    const auto camera = std::exchange(camera_, nullptr);
    if (!camera)
        return;
    camera->off(this);
    surface_->attach(nullptr);
    surface_->clear();
    camera->stop();
}

QImage LiveCameraView::snapshot() const {
    QImage snapshot = blankPicture(BOX, Qt::black);
    drawInto(snapshot, *surface_, surface_->transform());
    markIfOpaque(snapshot);
    return snapshot;
}

void LiveCameraView::stagePresenceChanged(bool present) {
    if (!present)
        release();
}

void LiveCameraView::logStatus() {
    MLogger::log(this, "camera status: " + camera_->status());
}

}  // namespace photo
