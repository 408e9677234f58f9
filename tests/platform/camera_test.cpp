#include <QDir>

#include "platform/media/camera_back_ends.h"
#include "platform/storage/files.h"
#include "support/testing.h"

using namespace platform;

namespace {

bool isMediaLibraryLoaded() {
    return Files::read("/proc/self/maps").value().contains("libQt6Multimedia");
}

TEST(PatternCamera, MovesAtTheRateAskedForAndOnlyWhileCapturing) {
    auto camera = makeCameraService("pattern")->camera(0);
    int pictures = 0;
    camera->on(Camera::PICTURE, Owner::process(), [&] { ++pictures; });
    EXPECT_TRUE(Clock::isIdle());

    camera->start({320, 240}, 10);
    const QImage first = camera->picture();
    Clock::advance(1s);
    EXPECT_EQ(pictures, 11);
    EXPECT_EQ(first.size(), QSize(320, 240));
    EXPECT_NE(camera->picture(), first);

    camera->stop();
    EXPECT_FALSE(camera->isCapturing());
    EXPECT_TRUE(Clock::isIdle());

    camera->start({320, 240}, 10);
    camera.reset();
    EXPECT_TRUE(Clock::isIdle());
}

TEST(DeviceCamera, LoadsItsPlugInOnFirstUseAndFindsNoCameraWhereThereIsNone) {
    const support::LogCapture log;
    const auto service = makeCameraService("device");
    EXPECT_FALSE(isMediaLibraryLoaded());

    const bool supported = service->isSupported();
    EXPECT_TRUE(isMediaLibraryLoaded());
    EXPECT_THAT(log.lines, testing::IsEmpty());
    EXPECT_EQ(service->camera(service->names().size()), nullptr);
    const bool hasDevices = !QDir("/dev").entryList({"video*"}, QDir::System).isEmpty();
    EXPECT_TRUE(hasDevices || !supported);
}

}  // namespace
