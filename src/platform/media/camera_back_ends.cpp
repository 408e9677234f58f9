/*
 * Supplies the camera services that can be chosen by name. The device service forwards each call
 * to a plug-in, the pattern service offers one generated camera, and the denied service differs
 * from that only in its permission answers. The choice is made once per call of
 * `makeCameraService`, which does not install the result.
 */
#include "platform/media/camera_back_ends.h"

#include "platform/media/pattern_camera.h"
#include "platform/modules/plugin.h"

namespace platform {
namespace {

class DeviceService : public CameraService {
public:
    bool isSupported() override { return backEnd().isSupported(); }
    QStringList names() override { return backEnd().names(); }
    Ptr<Camera> camera(int index) override { return backEnd().camera(index); }
    bool isPermitted() override { return backEnd().isPermitted(); }
    void requestPermission(Callback<bool> answer) override { backEnd().requestPermission(std::move(answer)); }

private:
    static CameraService& backEnd() {
        static CameraService unsupported;
        // The static is set on the first call only, so a failed load is not tried again and every
        // later call gets the unsupported service. `decltype` borrows the function's type without
        // needing it at link time.
        static const auto entryPoint =
            reinterpret_cast<decltype(&tirrasolCameraService)>(loadPlugin("camera", "tirrasolCameraService"));
        return entryPoint ? *entryPoint() : unsupported;
    }
};

class PatternService : public CameraService {
public:
    bool isSupported() override { return true; }
    QStringList names() override { return {"Test picture"}; }
    // Each call makes a new camera; indices other than 0 give null.
    Ptr<Camera> camera(int index) override { return index == 0 ? make<PatternCamera>() : nullptr; }
};

class DeniedService : public PatternService {
public:
    bool isPermitted() override { return false; }
    void requestPermission(Callback<bool> answer) override {
        // The refusal arrives after a delay, like that of a user answering a prompt, and is tied
        // to the owner of the answer.
        callLater(PROMPT_TIME, {answer.owner(), [answer] { answer(false); }});
    }

private:
    static constexpr Millis PROMPT_TIME = 300ms;
};

}  // namespace

std::unique_ptr<CameraService> makeCameraService(const QString& backEnd) {
    if (backEnd == "device")
        return std::make_unique<DeviceService>();
    if (backEnd == "pattern")
        return std::make_unique<PatternService>();
    if (backEnd == "denied")
        return std::make_unique<DeniedService>();
    return std::make_unique<CameraService>();
}

}  // namespace platform
