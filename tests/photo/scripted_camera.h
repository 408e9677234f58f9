// A device whose camera and permission prompt a test decides.
#pragma once

#include "platform/display/picture.h"
#include "platform/media/camera.h"

namespace photo::fakes {

using namespace platform;

constexpr Rgb GREEN = 0x00FF00;

/// Captures one green picture.
class GreenCamera : public Camera {
public:
    void start(QSize size, double) override {
        capturing_ = true;
        publish(blankPicture(size, GREEN));
    }
    void stop() override { capturing_ = false; }
    bool isCapturing() const override { return capturing_; }

private:
    bool capturing_ = false;
};

/// With the prompt open, `prompt` holds its answer.
struct ScriptedDevice : CameraService {
    bool isSupported() override { return supported; }
    Ptr<Camera> camera(int) override { return lens; }
    bool isPermitted() override { return permitted; }
    void requestPermission(Callback<bool> answer) override {
        if (promptFails)
            throw std::runtime_error("another prompt is open");
        prompt = answer;
    }

    /// Installs a fresh device and gives it.
    static ScriptedDevice* plugIn() {
        auto fresh = std::make_unique<ScriptedDevice>();
        ScriptedDevice* device = fresh.get();
        CameraService::install(std::move(fresh));
        return device;
    }

    bool supported = true;
    bool permitted = true;
    bool promptFails = false;
    Ptr<Camera> lens = make<GreenCamera>();
    Callback<bool> prompt;
};

}  // namespace photo::fakes
