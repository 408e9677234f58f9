// The camera plug-in's entry point: the list of the machine's cameras.

#include <QMediaDevices>

#include "device_camera.h"
#include "platform/media/camera_back_ends.h"

namespace camera {
namespace {

using namespace platform;

/// The list is read anew each time, so a camera that was just plugged in is found. There is no permission
/// prompt: a device that the user may not open is not listed.
class Service : public CameraService {
public:
    bool isSupported() override { return !QMediaDevices::videoInputs().isEmpty(); }

    QStringList names() override {
        QStringList names;
        for (const QCameraDevice& device : QMediaDevices::videoInputs())
            names.append(device.description());
        return names;
    }

    Ptr<Camera> camera(int index) override {
        const QCameraDevice device = QMediaDevices::videoInputs().value(index);
        return device.isNull() ? nullptr : make<DeviceCamera>(device);
    }
};

}  // namespace
}  // namespace camera

platform::CameraService* tirrasolCameraService() {
    static camera::Service service;
    return &service;
}
