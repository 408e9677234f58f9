#include "device_camera.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QVideoFrame>
#include <QVideoSink>

#include "platform/base/log.h"

namespace camera {
namespace {

using namespace platform;

/// The smallest format that covers `size`, or else the largest; among equals the one nearest to the rate.
QCameraFormat bestFormat(const QList<QCameraFormat>& formats, QSize size, double framesPerSecond) {
    const auto cost = [&](const QCameraFormat& format) {
        const QSize offered = format.resolution();
        const bool tooSmall = offered.boundedTo(size) != size;
        const int pixels = offered.width() * offered.height();
        return std::tuple(format.pixelFormat() == QVideoFrameFormat::Format_Invalid, tooSmall,
                          tooSmall ? -pixels : pixels, std::abs(format.maxFrameRate() - framesPerSecond));
    };
    return formats.isEmpty() ? QCameraFormat() : std::ranges::min(formats, {}, cost);
}

/// Cuts off what does not fit the shape of `size`, so that a wide camera does not squeeze faces.
QImage cropTo(const QImage& picture, QSize size) {
    QRect middle({}, size.scaled(picture.size(), Qt::KeepAspectRatio));
    middle.moveCenter(picture.rect().center());
    return picture.copy(middle)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

struct DeviceCamera::Capture {
    QSize size;
    Millis interval{};
    Millis nextPicture{};
    QCamera camera;
    QVideoSink sink;
    QMediaCaptureSession session;
};

DeviceCamera::DeviceCamera(QCameraDevice device) : device_(std::move(device)) {}

DeviceCamera::~DeviceCamera() {
    DeviceCamera::stop();
}

QString DeviceCamera::position() const {
    switch (device_.position()) {
    case QCameraDevice::FrontFace:
        return "front";
    case QCameraDevice::BackFace:
        return "back";
    default:
        return {};
    }
}

void DeviceCamera::start(QSize size, double framesPerSecond) {
    stop();
    capture_ = std::make_unique<Capture>();
    capture_->size = size.expandedTo({1, 1});
    capture_->interval = Millis(qRound(1000 / std::max(framesPerSecond, 1.0)));
    QCamera& camera = capture_->camera;
    QVideoSink& sink = capture_->sink;

    // Queued: frames come from another thread, and a listener may stop the camera that is reporting.
    const Callback<const QVideoFrame&> framed{this, &DeviceCamera::onFrame};
    const Callback<> failed{this, &DeviceCamera::onError};
    QObject::connect(
        &sink, &QVideoSink::videoFrameChanged, &sink,
        [framed](const QVideoFrame& frame) { guarded([&] { framed(frame); }); }, Qt::QueuedConnection);
    QObject::connect(
        &camera, &QCamera::errorOccurred, &sink, [failed] { guarded(failed); }, Qt::QueuedConnection);

    camera.setCameraDevice(device_);
    capture_->session.setCamera(&camera);
    capture_->session.setVideoSink(&sink);
    camera.setCameraFormat(bestFormat(device_.videoFormats(), size, framesPerSecond));
    camera.start();
}

void DeviceCamera::stop() {
    if (const auto capture = std::move(capture_))
        capture->camera.stop();
}

void DeviceCamera::onFrame(const QVideoFrame& frame) {
    const Millis now = Clock::now();
    if (!capture_ || now < capture_->nextPicture)
        return;
    // Counting from the time that was due keeps the average rate when frames come a little unevenly.
    capture_->nextPicture = std::max(capture_->nextPicture + capture_->interval, now);
    if (const QImage picture = frame.toImage(); !picture.isNull())
        publish(cropTo(picture, capture_->size));
}

void DeviceCamera::onError() {
    if (!capture_)
        return;
    status_ = capture_->camera.errorString();
    dispatch(STATUS);
}

}  // namespace camera
