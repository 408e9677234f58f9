#include "platform/device/device.h"

#include "support/testing.h"

namespace platform {
namespace {

TEST(Device, OpensOnlyWebAddressesInTheBrowser) {
    QStringList opened;
    Device::setBrowser([&](const QString& url) { opened.append(url); });
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "/bin/sh", "https://", ""})
        EXPECT_FALSE(Device::openInBrowser(url)) << url;
    EXPECT_TRUE(Device::openInBrowser("https://game.invalid/rules"));
    EXPECT_EQ(opened, QStringList{"https://game.invalid/rules"});
}

TEST(FileBrowser, AnswersLaterAndMayStillBeOpenAtExit) {
    QStringList picks;
    const Callback<const QString&> picked{Owner::process(), [&](const QString& path) { picks.append(path); }};
    FileBrowser::answerNextWith("/photo.jpg");
    FileBrowser::open("Pictures", {"*.jpg"}, picked);
    FileBrowser::open("Pictures", {"*.jpg"}, picked);
    EXPECT_TRUE(picks.isEmpty());
    ASSERT_TRUE(support::eventually([&] { return !picks.isEmpty(); }));
    EXPECT_EQ(picks, QStringList{"/photo.jpg"});
}

}  // namespace
}  // namespace platform
