/*
 * Drives the photo dialog by taps on a test stage, with a scripted camera in place of the device
 * and a sandbox server for uploads and pictures. Opening the dialog requests the user's picture; a
 * snapshot or a gallery file is then posted, and the picture is requested again. The fixture
 * therefore sets the user, the host and the certificate before a test opens anything. The tests
 * also follow the single open dialog and the release of the camera on each way out.
 */
#include "photo/make_photo.h"

#include "core/config/app_config.h"
#include "core/main/tirrasol.h"
#include "core/settings.h"
#include "i18n/lang_obj_new.h"
#include "photo/live_camera_view.h"
#include "photo/photo_helpers.h"
#include "photo/photo_maker_form.h"
#include "photo/scripted_camera.h"
#include "platform/device/device.h"
#include "platform/display/bitmap.h"
#include "platform/display/picture.h"
#include "platform/net/http.h"
#include "platform/storage/files.h"
#include "platform/text/text_field.h"
#include "support/sandbox.h"
#include "support/stage_test.h"
#include "ui/dialog/alert.h"

namespace {

using namespace photo;
using namespace photo::fakes;
using namespace photo::helpers;

constexpr auto UPLOAD = "/usersim/simg.php";
// The 42 is the user_id that SetUp sets; the two must change together.
constexpr auto PICTURE = "/usersim/users/42.jpg";

class OlderPhotoDialog : public support::StageTest {
protected:
    void SetUp() override {
        device = ScriptedDevice::plugIn();
        AppConfig::appWidth = 800;
        AppConfig::appHeight = 442;
        AppConfig::user_id = 42;
        settings().photoHost = sandbox.setting("TIRRASOL_PHOTO_HOST");
        ASSERT_TRUE(Http::trustCertificates(sandbox.caCertificate()));
        screen->fillRect({0, 0, 800, 442}, 0x203040);
    }

    // Keeps whatever show() gives, so a call made while another dialog is open puts null into
    // `dialog`. Tests that still need the old one call MakePhoto::show directly.
    Ptr<MakePhoto> open(Callback<> callback = {}) {
        dialog = MakePhoto::show("Selvarin", screen, std::move(callback));
        return dialog;
    }

    Ptr<Container> part(const QString& path) const { return dialog->photoMaker()->part(path); }
    // Needs a lens: a test that sets it to null must not ask.
    bool capturing() const { return device->lens->isCapturing(); }

    // Counts all requests for the path since the test began, not just new ones. A failure here
    // ends only this helper; the test goes on.
    void awaitRequests(const QString& path, int count) {
        ASSERT_TRUE(support::eventually([&] { return sandbox.requests(path).size() == count; })) << path;
    }

    support::LogCapture log;
    support::Sandbox sandbox;
    Ptr<tirrasol> root = stage->add<tirrasol>("root");
    Ptr<Container> screen = root->add<Container>("screen");
    // Owned by the camera service, not by the fixture, so whoever plugs in another device must
    // assign this anew.
    ScriptedDevice* device = nullptr;
    Ptr<MakePhoto> dialog;
};

TEST_F(OlderPhotoDialog, OneDialogAtATimeAndOnlyOkCallsBack) {
    int confirmed = 0;
    const Callback<> count{owner, [&] { ++confirmed; }};
    ASSERT_TRUE(open(count));
    EXPECT_TRUE(MakePhoto::isActive());
    EXPECT_EQ(dialog->currentState(), MakePhoto::USE_PHOTO);
    const auto frame = dialog->photoMaker();
    // The frame is centred on the 800 by 442 stage, here at x = 145.
    EXPECT_EQ(frame->x(), (800 - 510) / 2);
    EXPECT_EQ(frame->y(), int((442 - frame->height()) / 2));
    EXPECT_GT(frame->height(), 246);

    // A second show closes the first without its callback, and a third opens anew.
    EXPECT_FALSE(MakePhoto::show("Again", screen, count));
    EXPECT_FALSE(MakePhoto::isActive());
    EXPECT_FALSE(dialog->stage());
    ASSERT_TRUE(open(count));
    tap(dialog->photoMaker()->part("close_btn"));
    EXPECT_FALSE(dialog->stage());
    // Neither being replaced nor the close button has called back by now.
    EXPECT_EQ(confirmed, 0);

    open(count);
    tap(part("use_photo.ok_btn"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(MakePhoto::isActive());

    // Made but not shown, it counts as the open one all the same.
    const auto unshown = MakePhoto::show();
    // isActive() is false for a dialog that is not on the stage, but show() still finds it: the
    // next call closes it and gives null, and the one after makes a new one.
    ASSERT_TRUE(unshown);
    EXPECT_FALSE(MakePhoto::isActive());
    EXPECT_FALSE(MakePhoto::show());
    EXPECT_TRUE(MakePhoto::show());
}

TEST_F(OlderPhotoDialog, StaysAboveWhatTheOwnerGetsLaterAndBlocksWhatLiesBelow) {
    open();
    int tapped = 0;
    const auto later = screen->add<Container>("later");
    later->add<Container>("popup")->fillRect({0, 0, 800, 442}, 0xFFFFFF);
    later->on(PointerEvent::CLICK, owner, [&] { ++tapped; });
    // `later` was added after the dialog, yet the dialog is still the last child and so is drawn
    // on top.
    EXPECT_EQ(screen->children().back(), dialog);
    tap(QPointF(5, 5));
    EXPECT_EQ(tapped, 0);
    // The grey is the popup's white darkened by the dialog, 255 * 0.4 = 102 = 0x66. The bare
    // screen colour would not give an even grey.
    EXPECT_EQ(colorAt(5, 5), 0x666666);
}

TEST_F(OlderPhotoDialog, ABigCameraIsShownAt220By165AndTheSnapshotIsUploaded) {
    MakePhoto::cameraWidth = 480;
    MakePhoto::cameraHeigh = 360;
    open();
    tap(part("use_photo.camera_btn"));
    ASSERT_EQ(dialog->currentState(), MakePhoto::MAKE_PHOTO);
    EXPECT_TRUE(capturing());
    EXPECT_EQ(dialog->photoMaker()->width(), 410);
    const QRect live = part("make_photo.camera")->stageBounds().toRect();
    // The live view keeps the camera's proportions: 480 * 165 / 360 = 220.
    EXPECT_EQ(live.size(), QSize(220, 165));
    EXPECT_EQ(colorAt(live.center().x(), live.center().y()), GREEN);

    tap(part("make_photo.take_btn"));
    const QImage snapshot = dialog->photoMaker()->part<Bitmap>("make_photo.snapshot")->image();
    EXPECT_EQ(snapshot.size(), QSize(223, 165));
    // Column 222 is the last of the 223, so the picture fills the snapshot to its right edge. The
    // mask drops the alpha byte.
    EXPECT_EQ(snapshot.pixel(222, 82) & 0xFFFFFF, GREEN);
    EXPECT_FALSE(part("make_photo.take_btn")->visible());

    // The reply is not read: even a refusal leads back to the picture state, which loads the picture anew.
    sandbox.script(UPLOAD, {.body = R"({"error":{"code":6}})"});
    tap(part("make_photo.save_btn"));
    ASSERT_TRUE(support::eventually([&] { return dialog->currentState() == MakePhoto::USE_PHOTO; }));
    EXPECT_FALSE(capturing());
    const auto fields = sandbox.requests(UPLOAD).at(0).parameters;
    EXPECT_EQ(fields["uid"], "42");
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(fields["uimage"].toLatin1())).size(), QSize(223, 165));
    // One request came from opening the dialog, the other from the return to the picture state.
    awaitRequests(PICTURE, 2);
    EXPECT_FALSE(Alert::isActive());
}

TEST_F(OlderPhotoDialog, AGalleryPictureGoesUpWholeAndTheNewPictureReplacesThePlaceholder) {
    const QString file = Files::storagePath("picked.png");
    Files::write(file, encoded(blankPicture({800, 300}, Qt::red), "png"));
    sandbox.script(PICTURE, {.status = 404, .body = "missing"});
    open();
    awaitRequests(PICTURE, 1);
    EXPECT_TRUE(part("use_photo.placeholder")->visible());

    sandbox.script(UPLOAD, {.body = "stored"});
    // Scripted only after the first request has been answered with 404; earlier, the dialog would
    // open with the blue picture and never show the placeholder.
    sandbox.script(PICTURE, {.body = encoded(blankPicture({100, 100}, Qt::blue), "jpeg")});
    FileBrowser::answerNextWith(file);
    tap(part("use_photo.upload_btn"));
    // The placeholder goes only once the upload is done and the new picture has loaded, so this
    // one wait covers both.
    ASSERT_TRUE(support::eventually([&] { return !part("use_photo.placeholder")->visible(); }));
    const QImage sent = QImage::fromData(
        QByteArray::fromBase64(sandbox.requests(UPLOAD).at(0).parameters["uimage"].toLatin1()));
    // The loader fits 800 by 300 into 640 by 480 at a scale of 0.8. Red near the far corner shows
    // that nothing was cropped.
    EXPECT_EQ(sent.size(), QSize(640, 240));
    EXPECT_GT(sent.pixelColor(630, 230).red(), 240);
    EXPECT_EQ(dialog->currentState(), MakePhoto::USE_PHOTO);
}

TEST_F(OlderPhotoDialog, WithoutACameraItAlertsAndKeepsThePictureState) {
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { device->lens = nullptr; }, LangObjNew::camera_error},
        {[&] { device->supported = false; }, LangObjNew::camera_error},
    };
    for (const auto& [arrange, message] : cases) {
        // The lambdas read `device` when they run, so arrange() must follow plugIn() to change the
        // fresh device and not the one from the round before.
        device = ScriptedDevice::plugIn();
        arrange();
        open();
        tap(part("use_photo.camera_btn"));
        EXPECT_EQ(alertText(stage), message);
        tap(stage->part("alert.ok"));
        EXPECT_EQ(dialog->currentState(), MakePhoto::USE_PHOTO) << message;
        EXPECT_TRUE(part("use_photo.ok_btn")->stage()) << message;
        // Left open, this dialog would be closed by the next open(), which would then give null.
        dialog->close();
    }
}

TEST_F(OlderPhotoDialog, EveryWayOutReleasesTheCameraEvenOneThatComesLate) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"close button", [&] { tap(dialog->photoMaker()->part("close_btn")); }},
        {"another show", [&] { MakePhoto::show(); }},
        {"owner gone", [&] { screen->removeFromParent(); }},
    };
    for (const auto& [name, leave] : ways) {
        // The "owner gone" way takes the screen off the root, so every round puts it back first.
        root->addChild(screen);
        open();
        tap(part("use_photo.camera_btn"));
        ASSERT_TRUE(capturing()) << name;
        leave();
        EXPECT_FALSE(capturing()) << name;
        // Whichever way was taken, no dialog may still count as open, or the next open() would
        // give null.
        dialog->close();
    }

    // The answer of a permission prompt comes after the dialog has gone, or after its owner has left.
    device->permitted = false;
    for (const bool closed : {true, false}) {
        root->addChild(screen);
        open();
        tap(part("use_photo.camera_btn"));
        if (closed)
            dialog->close();
        else
            screen->removeFromParent();
        // A yes that arrives this late must not start the camera, as nobody would be left to stop
        // it.
        device->prompt(true);
        EXPECT_FALSE(capturing()) << closed;
        dialog->close();
    }
}

}  // namespace
