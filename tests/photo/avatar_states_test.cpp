/*
 * Plays a user against scripted surroundings to check an avatar dialog: a sandbox answers HTTP
 * requests, a scripted device supplies the camera and its permission prompt, and taps land on a
 * stage whose pixels can be read back. The form moves between preview, camera and treatment
 * states, and the helpers look parts up in the state that lies on top of its frame. Avatar and
 * upload addresses travel through static AppConfig fields, which SetUp rewrites before each test.
 * Replies come through the event loop, so tests wait for a condition, or call settle, before
 * checking results.
 */
#include "core/config/app_config.h"
#include "core/main/tirrasol.h"
#include "i18n/lang_obj_new.h"
#include "photo/avatar_form.h"
#include "photo/bitmap_data_loader.h"
#include "photo/photo_helpers.h"
#include "photo/photo_maker_form.h"
#include "photo/scripted_camera.h"
#include "photo/snapshot_panel.h"
#include "platform/base/event_loop.h"
#include "platform/device/device.h"
#include "platform/display/bitmap.h"
#include "platform/net/http.h"
#include "platform/storage/files.h"
#include "platform/text/text_field.h"
#include "support/sandbox.h"
#include "support/stage_test.h"
#include "ui/dialog/alert.h"
#include "ui/text/ui_label.h"

namespace {

using namespace photo;
using namespace photo::fakes;
using namespace photo::helpers;

constexpr Rgb RED = 0xFF0000, BLUE = 0x0000FF;

/// Three bands across the longer side, the middle one green and as long as the two others together.
QImage bands(QSize size) {
    QImage picture = blankPicture(size, RED);
    // A square counts as upright, since only a strictly greater width makes the bands run across.
    const bool across = size.width() > size.height();
    const int side = across ? size.width() : size.height();
    // At 200 x 100 the middle band is 100 wide from x = 50, and the last one starts at x = 150.
    // The last is given the full side as its length, so it surely reaches the edge; the part
    // beyond the picture has no pixels to fall on.
    const QRect middle =
        across ? QRect(side / 4, 0, side / 2, size.height()) : QRect(0, side / 4, size.width(), side / 2);
    const QRect last =
        across ? QRect(side * 3 / 4, 0, side, size.height()) : QRect(0, side * 3 / 4, size.width(), side);
    drawInto(picture, blankPicture(middle.size(), GREEN), QTransform::fromTranslate(middle.x(), middle.y()));
    drawInto(picture, blankPicture(last.size(), BLUE), QTransform::fromTranslate(last.x(), last.y()));
    return picture;
}

TEST(BitmapDataLoader, ScalesToCoverAndCutsTheExcessEvenly) {
    // The scale is the larger of the two ratios: 100 x 50 into 220 x 165 gives max(2.2, 3.3) =
    // 3.3, the width becomes 330, and half the excess of 110 makes dx = -55. Half of an odd excess
    // is rounded down: 101 into 100 gives -0.5, which becomes -1, and 880000 into 165 gives
    // -439917.5, which becomes -439918.
    const struct {
        QSize image, target;
        double scale, dx, dy;
    } cases[] = {
        {{200, 100}, {100, 100}, 1, -50, 0},  {{50, 100}, {100, 100}, 2, 0, -50},
        {{100, 100}, {100, 100}, 1, 0, 0},    {{101, 100}, {100, 100}, 1, -1, 0},
        {{100, 50}, {220, 165}, 3.3, -55, 0}, {{1, 4000}, {220, 165}, 220, 0, -439918},
    };
    for (const auto& [image, target, scale, dx, dy] : cases) {
        const QTransform where = BitmapDataLoader::coverTransform(image, target);
        EXPECT_DOUBLE_EQ(where.m11(), scale) << QDebug::toString(image);
        EXPECT_DOUBLE_EQ(where.m22(), scale) << QDebug::toString(image);
        EXPECT_EQ(QPointF(where.dx(), where.dy()), QPointF(dx, dy)) << QDebug::toString(image);
    }
}

class PhotoStates : public support::StageTest {
protected:
    static constexpr auto UPLOAD = "/upload";

    // AppConfig is static and outlives a test, so an avatar address left by one test would still
    // be set in the next if it were not emptied here.
    void SetUp() override {
        ASSERT_TRUE(Http::trustCertificates(sandbox.caCertificate()));
        sandbox.putFile("/green.png", encoded(blankPicture({440, 330}, GREEN)));
        AppConfig::selvarin_avatar = "";
        AppConfig::selvarin_url = sandbox.url(UPLOAD);
        AppConfig::user_id = 42;
    }

    // Each call builds a new form and stores it in `form`, so the lookups below refer to the one
    // opened last. `confirmed` keeps counting across forms within a test.
    void open(const QString& mode = AvatarForm::PHOTO) {
        form = make<AvatarForm>("Camera", mode, DEVICE_FONT, Callback<>(owner, [this] { ++confirmed; }));
        root->showPopup(form);
    }

    /// A part of the state on the frame.
    Ptr<Node> part(const QString& name) const {
        // The current state is taken to be the frame's last child, so a name is looked up afresh
        // in whichever state is open. An absent name gives null, which the avatar test uses to
        // tell whether a node exists.
        return as<Container>(form->photoMaker()->children().back())->childByName(name);
    }
    /// Where a part stands on the frame.
    QRectF placeOf(const QString& name) const {
        // Only the frame's origin is subtracted, without undoing any scale, so the result matches
        // the design's numbers as long as the form is shown at its own size.
        return part(name)->stageBounds().translated(-form->photoMaker()->stageTransform().map(QPointF()));
    }
    bool inState(const Ptr<IAvatarFormState>& state) const { return form->currentState() == state; }
    QString title() const { return form->photoMaker()->part<UILabel>("titleLabel")->text(); }

    /// Lets the replies and the answers that are under way arrive.
    void settle() {
        // The posted task queues up behind what is already waiting, so once it has run, the
        // earlier entries have run too. A failed wait ends only this helper, not the test that
        // called it.
        bool done = false;
        postToEventLoop({owner, [&] { done = true; }});
        ASSERT_TRUE(support::eventually([&] { return done; }));
    }

    // Members are destroyed in reverse order, so the form is let go before the root, and the
    // sandbox and the log outlive both.
    support::LogCapture log;
    support::Sandbox sandbox;
    ScriptedDevice* device = ScriptedDevice::plugIn();
    Ptr<tirrasol> root = stage->add<tirrasol>("root");
    Ptr<AvatarForm> form;
    int confirmed = 0;
};

// In the 200 x 100 picture green spans x = 50 to 149, and the offset of -50 moves it to exactly 0
// to 99, so a shift of one pixel would bring red or blue to an edge. The 50 x 100 picture is
// doubled first: green spans y = 25 to 74, grows to 50 to 149, and again lands on 0 to 99.
TEST_F(PhotoStates, TheLoaderDrawsTheMiddleOfAWebPicture) {
    // The first and the last line that are green only when the offset is exact; smoothing blends the next.
    const std::tuple<QSize, QPoint, QPoint> cases[] = {{{200, 100}, {0, 50}, {99, 50}},
                                                       {{50, 100}, {50, 1}, {50, 98}}};
    for (const auto& [size, first, last] : cases) {
        sandbox.putFile("/bands.png", encoded(bands(size)));
        const auto loader = make<BitmapDataLoader>(100, 100, sandbox.url("/bands.png"));
        bool complete = false;
        // The listener is attached after the loader exists, so this works only because completion
        // is announced later, through the event loop.
        loader->on(Event::COMPLETE, owner, [&] { complete = true; });
        ASSERT_TRUE(support::eventually([&] { return complete; })) << QDebug::toString(size);
        EXPECT_EQ(loader->image().size(), QSize(100, 100));
        for (const QPoint point : {first, QPoint(50, 50), last})
            EXPECT_EQ(loader->image().pixel(point), 0xFF000000 | GREEN)
                << QDebug::toString(size) << QDebug::toString(point);
    }
}

TEST_F(PhotoStates, TheLoaderTakesOnlyWebPicturesWithinTheLimit) {
    // One bit a pixel keeps 81 million pixels at about 10 MB in memory, where a 32-bit format
    // would need 324 MB.
    QImage vast(9000, 9000, QImage::Format_Mono);
    vast.fill(0);
    sandbox.putFile("/vast.png", encoded(vast));
    sandbox.putFile("/broken.png", "no picture");
    const QString local = Files::storagePath("green.png");
    // The local file holds a sound picture, so only its kind of address can be the reason for
    // turning it down. The same goes for the data address below.
    Files::write(local, encoded(blankPicture({10, 10}, GREEN)));

    const QString refused[] = {
        sandbox.url("/missing.png"),
        sandbox.url("/broken.png"),
        sandbox.url("/vast.png"),
        "file://" + local,
        local,
        "ftp://127.0.0.1/green.png",
        "data:image/png;base64," + encoded(blankPicture({1, 1})).toBase64(),
    };
    int announced = 0;
    // The first loader has an empty address and is left out of `refused`: it must stay silent,
    // neither announcing a picture nor logging a line.
    std::vector<Ptr<BitmapDataLoader>> loaders{make<BitmapDataLoader>(100, 100, QString())};
    for (const QString& url : refused)
        loaders.push_back(make<BitmapDataLoader>(100, 100, url));
    for (const auto& loader : loaders)
        loader->on(Event::COMPLETE, owner, [&] { ++announced; });
    // Eight loaders must give exactly seven log lines, one for each refused address. The
    // comparison is for equality, so a line from the empty address would break the count.
    ASSERT_TRUE(support::eventually([&] {
        return log.lines.filter("BitmapDataLoader").size() == qsizetype(std::size(refused));
    })) << log.lines.join('\n');
    // The log lines alone do not show that nothing else is on its way, so a late COMPLETE gets its
    // chance to arrive before the count is checked.
    settle();
    EXPECT_EQ(announced, 0);
    for (const auto& loader : loaders)
        EXPECT_EQ(loader->image(), blankPicture({100, 100}));
}

TEST_F(PhotoStates, ThePreviewKeepsItsPlaceAndSizeAtEveryOpening) {
    open();
    ASSERT_TRUE(inState(form->previewState()));
    EXPECT_EQ(title(), trans(LangObjNew::selvarin_title));
    // The notice wraps by font, so its height is measured and the dialog's height derived from it:
    // 246 above the text and 10 below.
    const double height = 246 + as<TextField>(part("notice"))->textHeight() + 10;
    for (int visit = 0; visit < 3; ++visit) {
        EXPECT_EQ(QSizeF(form->photoMaker()->width(), form->photoMaker()->height()), QSizeF(510, height));
        const QRectF upload = placeOf("upload_btn"), camera = placeOf("camera_btn");
        EXPECT_EQ(upload.right(), 510 - 20);
        EXPECT_EQ(camera.right(), upload.left() - 22);
        EXPECT_EQ(upload.top(), 66);
        EXPECT_EQ(upload.size(), camera.size());
        EXPECT_EQ(placeOf("ok_btn"), QRectF(332, 188, 162, 38));
        EXPECT_GT(placeOf("notice").top(), placeOf("placeholder").bottom());
        // Setting the state that is already current opens it again. The next round then shows
        // whether parts were moved or added twice.
        form->setCurrentState(form->previewState());
    }
    tap(part("ok_btn"));
    // The preview has been opened four times by now, and one tap must still confirm once.
    EXPECT_EQ(confirmed, 1);
}

TEST_F(PhotoStates, ThePreviewShowsTheAvatarOnlyOnceItHasCome) {
    // The three cases differ in what exists: an empty address makes no avatar node at all, a
    // missing picture makes a node while the placeholder stays, and a good picture hides the
    // placeholder.
    const std::pair<QString, bool> addresses[] = {
        {"", false}, {sandbox.url("/missing.png"), false}, {sandbox.url("/green.png"), true}};
    for (const auto& [address, shown] : addresses) {
        AppConfig::selvarin_avatar = address;
        open();
        EXPECT_TRUE(part("placeholder")->visible()) << address;
        EXPECT_EQ(bool(part("avatar")), !address.isEmpty()) << address;
        if (shown) {
            ASSERT_TRUE(support::eventually([&] { return !part("placeholder")->visible(); }));
        }
        settle();
        EXPECT_EQ(part("placeholder")->visible(), !shown) << address;
        // placeOf is relative to the frame, so the frame's stage position is added back to read a
        // stage pixel. One pixel inside the corner must stay free of green even when the avatar is
        // shown.
        const QPoint corner = placeOf("placeholder").topLeft().toPoint() +
                              form->photoMaker()->stageBounds().topLeft().toPoint();
        const QPoint middle = part("placeholder")->stageBounds().center().toPoint();
        EXPECT_EQ(colorAt(middle.x(), middle.y()) == GREEN, shown) << address;
        EXPECT_NE(colorAt(corner.x() + 1, corner.y() + 1), GREEN) << "rounded corners";
        form->closeForm();
    }
}

TEST_F(PhotoStates, APickedPictureGoesToTheCropAndACancelledPickChangesNothing) {
    const QImage picture = bands({300, 200});
    const QString file = Files::storagePath("picked.png");
    Files::write(file, encoded(picture));
    open();

    // This path names a file that was never written. It has to come before the good pick, because
    // after that one the form leaves the preview and `upload_btn` with it.
    FileBrowser::answerNextWith(Files::storagePath("missing.png"));
    tap(part("upload_btn"));
    settle();
    ASSERT_TRUE(inState(form->previewState()));

    FileBrowser::answerNextWith(file);
    tap(part("upload_btn"));
    ASSERT_TRUE(support::eventually([&] { return inState(form->treatmentState()); }));
    // The picked picture arrives unscaled at 300 x 200, where green spans x = 75 to 224 and so
    // includes (150, 100).
    EXPECT_EQ(form->bitmapData().size(), picture.size());
    EXPECT_EQ(form->bitmapData().pixel(150, 100), 0xFF000000 | GREEN);
}

class CameraState : public PhotoStates {
protected:
    void openCamera() {
        open();
        tap(part("camera_btn"));
    }
    bool shows(const QString& name) const { return part(name)->visible(); }

    /// Every way out of the open dialog but a successful upload.
    std::vector<std::pair<const char*, std::function<void()>>> waysOut() {
        // The lambdas read `form` and `root` when called, so one list serves the form opened in
        // each round. Taking the root off the stage comes last, since a caller that does not put
        // it back can open nothing afterwards.
        return {
            {"close button", [this] { tap(form->photoMaker()->part("close_btn")); }},
            {"shade", [this] { tap(QPointF(2, 2)); }},
            {"alert", [this] { root->showAlert("Banned"); }},
            {"taken off the stage", [this] { root->removeFromParent(); }},
        };
    }
};

TEST_F(CameraState, TakeRetakeAndTakeAgainWithTheLayoutOfThePart) {
    openCamera();
    ASSERT_TRUE(inState(form->cameraState()));
    EXPECT_EQ(title(), trans(LangObjNew::selvarin_title));
    EXPECT_EQ(QSizeF(form->photoMaker()->width(), form->photoMaker()->height()), QSizeF(410, 326));
    EXPECT_TRUE(device->lens->isCapturing());
    const std::pair<const char*, QRectF> places[] = {
        {"camera", {95, 66, 220, 165}},
        {"take_btn", {74, 261, 262, 37}},
        {"retake_btn", {220, 261, 150, 37}},
        {"save_btn", {40, 261, 150, 37}},
    };
    for (const auto& [name, place] : places)
        EXPECT_EQ(placeOf(name), place) << name;

    // The second round shows that a retake brings back the live picture and its button, ready for
    // another snapshot.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(shows("camera") && shows("take_btn"));
        EXPECT_FALSE(shows("retake_btn") || shows("save_btn") || shows("snapshot"));
        tap(part("take_btn"));
        // The snapshot is 223 wide although the camera's box is 220: the picture covers the box,
        // and its full width is kept.
        EXPECT_EQ(as<Bitmap>(part("snapshot"))->image().size(), QSize(223, 165));
        EXPECT_TRUE(shows("snapshot") && shows("retake_btn") && shows("save_btn"));
        EXPECT_FALSE(shows("camera") || shows("take_btn"));
        // The hidden camera node still has its bounds, so they serve to find the spot where the
        // snapshot is now drawn.
        EXPECT_EQ(colorAt(centerOf(part("camera")).x(), centerOf(part("camera")).y()), GREEN);
        tap(part("retake_btn"));
    }
    EXPECT_TRUE(sandbox.requests(UPLOAD).isEmpty());
}

TEST_F(CameraState, SaveUploadsTheWholeSnapshotAndASuccessLeadsToTheNewAvatar) {
    openCamera();
    tap(part("take_btn"));
    // A non-zero error code raises an alert but keeps the camera state and the snapshot, so the
    // second save needs no new picture.
    sandbox.script(UPLOAD, {.body = R"({"error":{"code":5}})"});
    tap(part("save_btn"));
    ASSERT_TRUE(support::eventually([&] { return Alert::isActive(); }));
    tap(stage->part("alert.ok"));
    EXPECT_TRUE(inState(form->cameraState()));
    EXPECT_TRUE(shows("save_btn"));

    const QString avatar = sandbox.url("/green.png");
    sandbox.script(UPLOAD,
                   {.body = QString(R"({"error":{"code":0},"selvarin_avatar":"%1"})").arg(avatar).toUtf8()});
    tap(part("save_btn"));
    ASSERT_TRUE(support::eventually([&] { return inState(form->previewState()); }));
    EXPECT_FALSE(device->lens->isCapturing());
    EXPECT_EQ(AppConfig::selvarin_avatar, avatar);
    ASSERT_TRUE(support::eventually([&] { return !part("placeholder")->visible(); }));

    const auto sent = sandbox.requests(UPLOAD);
    ASSERT_EQ(sent.size(), 2);
    const QImage jpeg =
        QImage::fromData(QByteArray::fromBase64(sent[1].parameters["uimage"].toLatin1()), "jpeg");
    EXPECT_EQ(jpeg.size(), QSize(223, 165));
    // JPEG changes colours slightly, hence a threshold and not equality. (222, 164) is the very
    // last pixel of a 223 x 165 picture.
    for (const QPoint point : {QPoint(110, 80), QPoint(222, 80), QPoint(222, 164)})
        EXPECT_GT(jpeg.pixelColor(point).green(), 240) << "no black edge at " << QDebug::toString(point);
}

/// Captures stripes of the size asked for.
class StripedCamera : public GreenCamera {
public:
    void start(QSize size, double rate) override {
        // The stripes are published after the base class has started, so they follow whatever it
        // does on starting.
        GreenCamera::start(size, rate);
        publish(stripes(size));
    }
};

TEST_F(PhotoStates, AnEnlargedCameraStepShowsTheSnapshotAtTheDevicesPixelsAndSavesItAtTheDesignSize) {
    // A capture of twice the box: shown twice as large, each of its pixels has a pixel of the device.
    const auto frame = stage->add<Container>("frame");
    frame->setPosition(0, -200);
    frame->setScale(2);
    const auto panel = make<SnapshotPanel>(QSize(446, 330));
    std::vector<QImage> saved;
    panel->build(DEVICE_FONT, {owner, [&](const QImage& snapshot) { saved.push_back(snapshot); }});
    panel->showOn(frame, make<StripedCamera>());
    const auto snapshot = panel->part<Bitmap>("snapshot");
    // At scale 2 and 200 higher, the panel's (133, 216) becomes (266, 232) on the stage. The 100
    // pixels read from there cover 50 panel units, which stay inside the camera's box.
    const QPoint row = panel->stageTransform().map(QPointF(133, 216)).toPoint();
    ASSERT_TRUE(alternates(stage->snapshot(), row, 100, 0x000000, 0xFFFFFF)) << "the live picture";

    tap(panel->part<Node>("take_btn"));
    // The 223 x 165 design picture is centred on a box 220 wide at (95, 66): half of -3, rounded
    // down, moves it to x = 93. Doubled and raised by 200 this gives (186, -68).
    EXPECT_EQ(snapshot->stageBounds(), QRectF(186, -68, 446, 330));
    EXPECT_TRUE(alternates(stage->snapshot(), row, 100, 0x000000, 0xFFFFFF)) << "the snapshot";
    tap(panel->part<Node>("save_btn"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].size(), QSize(223, 165));
    panel->takeDown();
}

TEST_F(CameraState, EveryWayOutReleasesTheCamera) {
    const auto ways = waysOut();
    for (const auto& [name, leave] : ways) {
        openCamera();
        tap(part("take_btn"));
        // Taking a snapshot leaves the lens capturing, so the release checked below is the work of
        // leaving.
        ASSERT_TRUE(device->lens->isCapturing()) << name;
        leave();
        EXPECT_FALSE(form->stage()) << name;
        EXPECT_FALSE(device->lens->isCapturing()) << name;
        if (Alert::isActive())
            tap(root->part("alert.ok"));
    }
}

TEST_F(CameraState, AnAnswerThatComesAfterTheWayOutStartsNothing) {
    device->permitted = false;
    const auto ways = waysOut();
    for (const auto& [name, leave] : ways) {
        // A late yes could start the lens and a late no could raise an alert, so both answers are
        // tried.
        for (const bool granted : {true, false}) {
            // The last way out takes the root off the stage, and it has to return before the next
            // dialog can open.
            if (!root->stage())
                stage->addChild(root);
            openCamera();
            leave();
            if (Alert::isActive())
                tap(root->part("alert.ok"));
            // Time passes before and after the answer, so delayed work on either side of it has
            // run when the checks are made.
            Clock::advance(1s);
            device->prompt(granted);
            Clock::advance(1s);
            EXPECT_FALSE(device->lens->isCapturing()) << name;
            EXPECT_FALSE(Alert::isActive()) << name;
        }
    }
}

TEST_F(CameraState, WithoutACameraAnAlertReplacesTheDialogAtOnce) {
    const struct {
        std::function<void()> arrange;
        QString message;
    } cases[] = {
        {[&] { device->supported = false; }, LangObjNew::camera_not_supported},
        {[&] { device->permitted = false; }, LangObjNew::ios_camera_permission_denied},
        {[&] { device->lens = nullptr; }, LangObjNew::camera_error},
    };
    for (const auto& [arrange, message] : cases) {
        // A fresh device for each case keeps one case's setting out of the next. The `arrange`
        // lambdas reach `device` through the fixture, so they change the new one.
        device = ScriptedDevice::plugIn();
        arrange();
        openCamera();
        // The prompt is set only when permission was asked for, which the other two cases need not
        // reach.
        if (device->prompt)
            device->prompt(false);
        EXPECT_EQ(alertText(root), message);
        EXPECT_FALSE(form->stage()) << message;
        tap(root->part("alert.ok"));
    }
}

}  // namespace
