#include "photo/live_camera_view.h"

#include <algorithm>

#include "core/log/mlogger.h"
#include "platform/display/picture.h"
#include "platform/time/clock.h"

namespace photo {
namespace {

constexpr QSize BOX(VideoConfig::videoWidth, VideoConfig::videoHeight);
/// In units: the widest gap beside the picture that a snapshot stretches the picture over.
constexpr double THIN_GAP = 3;

/// The scale that fits the capture size into the box.
double fittingScale(QSize capture) {
    return std::min(1.0 * BOX.width() / capture.width(), 1.0 * BOX.height() / capture.height());
}

}  // namespace

LiveCameraView::LiveCameraView(QSize captureSize, double cornerRadius)
    : captureSize_(captureSize),
      shownSize_(QSizeF(captureSize) * fittingScale(captureSize)),
      cornerRadius_(cornerRadius) {}

LiveCameraView::~LiveCameraView() {
    if (camera_)
        camera_->stop();
}

void LiveCameraView::init() {
    const auto corners = add<Shape>({});
    corners->fillRoundedRect({{}, shownSize_}, cornerRadius_, 0, 0);
    surface_ = add<VideoSurface>({}, captureSize_);
    surface_->setScale(fittingScale(captureSize_));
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

DetailedPicture LiveCameraView::snapshot(double density) const {
    // The snapshot always has the box's size. A gap beside the fitted picture that is too thin to pass for a
    // border, such as the 3 columns that a 4:3 capture leaves, is closed by stretching the picture over it;
    // a wider one stays black.
    QSizeF content = shownSize_;
    if (BOX.width() - content.width() <= THIN_GAP)
        content.setWidth(BOX.width());
    if (BOX.height() - content.height() <= THIN_GAP)
        content.setHeight(BOX.height());
    QImage snapshot = blankPicture((QSizeF(BOX) * density).toSize(), Qt::black);
    const QSizeF pixels = content * density;
    drawInto(snapshot, *surface_,
             QTransform::fromScale(pixels.width() / captureSize_.width(),
                                   pixels.height() / captureSize_.height()));
    markIfOpaque(snapshot);
    return {std::move(snapshot), density, {}};
}

void LiveCameraView::stagePresenceChanged(bool present) {
    if (!present)
        release();
}

void LiveCameraView::logStatus() {
    MLogger::log(this, "camera status: " + camera_->status());
}

}  // namespace photo
