/*
 * Tests the camera dialog with a scripted device, from the permission prompt through the snapshot
 * to the upload of the photo. Time moves only when a test advances the clock, which lets it look
 * at the moments just before and after a delayed alert. The upload tests instead wait for real
 * replies from a local sandbox and recognise the end of a request by its line in the log. Results
 * of an upload land in static AppConfig and UploadImageUtil fields, so the fixture sets the
 * AppConfig ones anew for each test.
 */
#include "photo/avatar_form.h"

#include <QCryptographicHash>

#include "core/config/app_config.h"
#include "core/main/tirrasol.h"
#include "i18n/lang_obj_new.h"
#include "photo/live_camera_view.h"
#include "photo/photo_helpers.h"
#include "photo/photo_maker_form.h"
#include "photo/scripted_camera.h"
#include "photo/upload_image_util.h"
#include "platform/base/json.h"
#include "platform/display/picture.h"
#include "platform/net/http.h"
#include "platform/text/text_field.h"
#include "support/sandbox.h"
#include "support/stage_test.h"
#include "ui/dialog/alert.h"

namespace {

using namespace photo;
using namespace photo::fakes;
using namespace photo::helpers;

struct NotingState : IAvatarFormState {
    void open() override { calls += "open "; }
    void close() override { calls += "close "; }
    // One running text, so that a single comparison checks both the number of calls and their
    // order.
    QString calls;
};

class PhotoDialog : public support::StageTest {
protected:
    void SetUp() override { plugInDevice(); }

    void plugInDevice() { device = ScriptedDevice::plugIn(); }

    void open(Callback<> callback = {}) {
        form = make<AvatarForm>("Camera", AvatarForm::VIDEO, DEVICE_FONT, callback);
        root->showPopup(form);
    }

    // The view of the open state is the last child of the photo maker. It can be null, which
    // showsCamera allows for.
    Ptr<Container> view() const { return as<Container>(form->photoMaker()->children().back()); }
    bool showsCamera() const { return view() && view()->childByName("camera"); }

    // Declared first and so destroyed last: it still listens while the form and the root go.
    support::LogCapture log;
    Ptr<tirrasol> root = stage->add<tirrasol>("root");
    ScriptedDevice* device = nullptr;
    Ptr<AvatarForm> form;
};

TEST_F(PhotoDialog, ShowsThePictureOnceItIsPermittedAndOkCallsBack) {
    int confirmed = 0;
    // Without a permission given beforehand the dialog has to ask, and the device keeps that
    // question in prompt until the test answers it.
    device->permitted = false;
    open({owner, [&] { ++confirmed; }});
    EXPECT_FALSE(showsCamera());
    const double topBefore = form->y();

    device->prompt(true);
    const QRect picture = view()->part("camera")->stageBounds().toRect();
    EXPECT_EQ(picture.size(), QSize(220, 165));
    EXPECT_EQ(colorAt(picture.center().x(), picture.center().y()), GREEN);
    EXPECT_NE(colorAt(picture.left(), picture.top()), GREEN);
    // The dialog grows by the warning and 10 more and stays centred. A text 30 high would make it
    // 246 + 40 = 286 high and move its top up by 20.
    const double growth = view()->part<TextField>("warning")->textHeight() + 10;
    EXPECT_EQ(form->photoMaker()->height(), 246 + growth);
    EXPECT_NEAR(form->y(), topBefore - growth / 2, 1);

    tap(view()->part("ok_btn"));
    EXPECT_EQ(confirmed, 1);
    // With a callback OK leaves the dialog open. Opened without one, as in the test of the ways
    // out below, it closes.
    EXPECT_TRUE(form->stage());
}

TEST_F(PhotoDialog, AnAlertReplacesItWhenThereIsNoCamera) {
    const struct {
        std::function<void()> arrange;
        QString message;
    } cases[] = {
        {[&] { device->supported = false; }, LangObjNew::camera_not_supported},
        {[&] { device->permitted = false; }, LangObjNew::ios_camera_permission_denied},
        {[&] { device->permitted = false, device->promptFails = true; }, LangObjNew::camera_error},
    };
    for (const auto& [arrange, message] : cases) {
        // A fresh device for each case, so that nothing arranged for the previous one remains.
        plugInDevice();
        arrange();
        open();
        // An unsupported camera is never asked about, so there may be no prompt to answer.
        if (device->prompt)
            device->prompt(false);
        // The alert comes exactly 10 ms after the refusal: nothing at 9, the message one later.
        Clock::advance(9ms);
        EXPECT_FALSE(Alert::isActive()) << message;
        Clock::advance(1ms);
        EXPECT_EQ(alertText(root), message);
        EXPECT_FALSE(form->stage()) << message;
    }
}

TEST_F(PhotoDialog, WithoutACameraTheAlertStandsAboveTheDialogWhichStaysWithoutOk) {
    // Supported and permitted, yet there is no camera to be had. This alert is a child of the
    // stage, not of the root, and so does not push the dialog out.
    device->lens = nullptr;
    open();
    EXPECT_EQ(alertText(stage), LangObjNew::camera_error);
    EXPECT_GT(stage->indexOf(stage->part("alert")), stage->indexOf(root));

    tap(stage->part("alert.ok"));
    // Time for a delayed alert to appear, if one had been set off as well.
    Clock::advance(1s);
    EXPECT_FALSE(Alert::isActive());
    ASSERT_TRUE(form->stage());
    EXPECT_FALSE(showsCamera());

    // The facade holds it as its open dialog.
    root->showAlert("Banned");
    EXPECT_FALSE(form->stage());
}

TEST_F(PhotoDialog, EveryWayOutReleasesTheCamera) {
    // The functions run after open(), so they find the view and the form of their own round.
    // Taking the root off the stage has to come last, because the rounds before it need the root
    // there.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"OK", [&] { tap(view()->part("ok_btn")); }},
        {"close button", [&] { tap(form->photoMaker()->part("close_btn")); }},
        {"shade",
         [&] {
             tap({2, 2});
         }},
        {"alert", [&] { root->showAlert("Banned"); }},
        {"taken off the stage", [&] { root->removeFromParent(); }},
    };
    for (const auto& [name, leave] : ways) {
        open();
        // Without this a camera that never started would pass for one that was released.
        ASSERT_TRUE(device->lens->isCapturing()) << name;
        leave();
        EXPECT_FALSE(form->stage()) << name;
        EXPECT_FALSE(device->lens->isCapturing()) << name;
    }
}

TEST_F(PhotoDialog, ACameraAnswerAroundTheCloseChangesNothing) {
    device->permitted = false;
    for (const bool granted : {true, false}) {
        open();
        form->closeForm();
        // The device still holds the question of the closed form. Neither a yes nor a no may start
        // the camera or raise an alert.
        device->prompt(granted);
        Clock::advance(1s);
        EXPECT_FALSE(device->lens->isCapturing());
        EXPECT_FALSE(Alert::isActive());
    }

    open();
    // The other order: the refusal has already set off the 10 ms delay when the form closes, and
    // the alert must not follow.
    device->prompt(false);
    form->closeForm();
    Clock::advance(1s);
    EXPECT_FALSE(Alert::isActive());
}

TEST_F(PhotoDialog, EveryModeButVideoOpensThePhotoPreview) {
    // Only VIDEO leads to the camera. An empty or unknown mode counts as a photo.
    const std::pair<QString, bool> modes[] = {
        {AvatarForm::PHOTO, true}, {"", true}, {"kiss", true}, {AvatarForm::VIDEO, false}};
    for (const auto& [mode, preview] : modes) {
        form = make<AvatarForm>("Camera", mode);
        EXPECT_EQ(form->currentState() == form->previewState(), preview) << mode;
        // All three states exist from the start, whichever of them is open.
        EXPECT_TRUE(form->previewState() && form->cameraState() && form->treatmentState());
    }
}

TEST_F(PhotoDialog, OneStateIsOpenAtATimeAndNoneAfterTheClose) {
    const auto state = std::make_shared<NotingState>();
    open();
    // A null state is ignored, and the camera state stays open.
    form->setCurrentState(nullptr);
    EXPECT_TRUE(showsCamera());

    form->setCurrentState(state);
    EXPECT_FALSE(showsCamera());
    EXPECT_FALSE(device->lens->isCapturing());
    form->setCurrentState(state);
    form->closeForm();
    form->setCurrentState(state);
    // The first setting opens the state, setting it again closes and reopens it, and closing the
    // form closes it. The setting after that does nothing.
    EXPECT_EQ(state->calls, "open close open close ");
}

TEST(LiveCamera, ASnapshotFillsTheBoxWithoutAThinBlackEdgeAndTheCameraStopsWithTheView) {
    const auto camera = make<GreenCamera>();
    // Captures of the box's own shape and of others: 4:3 leaves a gap of 3 columns, which the picture is
    // stretched over, and 16:9 one of 40 rows, which stays black below the picture.
    const std::pair<QSize, double> cases[] = {
        {{480, 360}, 165}, {{320, 240}, 165}, {{1280, 720}, 125.4375}, {{223, 165}, 165}};
    for (const auto& [capture, shownHeight] : cases) {
        const QString name = QDebug::toString(capture);
        auto view = make<LiveCameraView>(capture);
        view->start(camera);
        for (const double density : {1.0, 2.4}) {
            const QImage snapshot = view->snapshot(density).picture;
            ASSERT_EQ(snapshot.size(), (QSizeF(223, 165) * density).toSize()) << name << " " << density;
            // Not a pixel of black beside or below the picture.
            const int right = snapshot.width() - 1, bottom = int(shownHeight * density) - 1;
            for (const QPoint edge : {QPoint(0, 0), QPoint(right, 0), QPoint(right, bottom / 2),
                                      QPoint(right / 2, bottom), QPoint(right, bottom)})
                EXPECT_EQ(snapshot.pixel(edge) & 0xFFFFFF, GREEN)
                    << name << " " << density << " at " << QDebug::toString(edge);
            if (shownHeight < 165) {
                EXPECT_EQ(snapshot.pixel(right / 2, snapshot.height() - 1) & 0xFFFFFF, 0u)
                    << name << " below";
            }
        }
        EXPECT_EQ(view->snapshot(), view->snapshot(1).picture) << name;
        // Drops the only reference to the view. Nobody stops the camera explicitly, so its
        // destruction has to.
        view.reset();
        EXPECT_FALSE(camera->isCapturing()) << name;
    }
}

// Opens the dialog over a sandbox that takes the uploads. The old address and the user id are set
// beforehand, so a test can tell a replaced address from one left alone.
class PhotoUpload : public PhotoDialog {
protected:
    static constexpr auto PATH = "/upload";
    static constexpr auto STORED = R"({"error":{"code":0},"selvarin_avatar":"new.jpg"})";

    void SetUp() override {
        PhotoDialog::SetUp();
        // The sandbox serves with a certificate of its own authority, which the client has to
        // accept before the first request.
        ASSERT_TRUE(Http::trustCertificates(sandbox.caCertificate()));
        AppConfig::selvarin_url = sandbox.url(PATH);
        AppConfig::selvarin_avatar = "old.jpg";
        AppConfig::user_id = 42;
        open();
    }

    void upload(const support::Script& reply) {
        sandbox.script(PATH, reply);
        form->uploadImage(blankPicture({216, 160}, GREEN));
    }

    /// The log tells of failed requests too.
    void awaitReplies(int count) {
        // Counts the lines since the last call, as the log is emptied below. The count must match
        // exactly.
        ASSERT_TRUE(support::eventually([&] { return log.lines.filter("UploadImageUtil").size() == count; }));
        log.lines.clear();
    }

    /// The whole reply, as JSON when it is.
    HttpResponse fetch(const HttpRequest& request) {
        std::optional<HttpResponse> reply;
        Http::fetch(request, {owner, [&](const HttpResponse& response) { reply = response; }});
        EXPECT_TRUE(support::eventually([&] { return reply.has_value(); }));
        return reply.value_or(HttpResponse());
    }
    Value fetchJson(const HttpRequest& request) { return parseJson(fetch(request).body).value_or(Value()); }

    /// Signs a demo player in as the account API's clients do, and gives the session check's reply.
    Value demoSession() {
        const auto md5 = [](const QString& text) {
            return QString(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
        };
        Value fields = Value::record({{"lang", "en"}, {"login", "player"}, {"password", md5("bottle")}});
        QString text;
        for (const auto& [name, value] : fields.fields())
            text += name + "=" + value.toText();
        // The signature covers the pairs joined without a separator, as in "lang=enlogin=player",
        // followed by the key. It is added after the text is built, so it does not cover itself.
        fields.set("sig", md5(text + sandbox.setting("TIRRASOL_KEY_CODE")));
        // The id from the login's reply is what the session check expects as site_session_id.
        const Value user = fetchJson(HttpRequest::post(sandbox.url("/mobile-api/auth"), fields))["user"];
        return fetchJson(
            HttpRequest::post(sandbox.url("/ajax/auth/2.php"),
                              Value::record({{"login", "player"}, {"site_session_id", user["userid"]}})));
    }

    support::Sandbox sandbox;
};

TEST_F(PhotoUpload, PostsAJpegAndRecordsItsAddress) {
    upload({.body = STORED});
    awaitReplies(1);
    EXPECT_EQ(AppConfig::selvarin_avatar, "new.jpg");
    EXPECT_FALSE(Alert::isActive());

    const auto fields = sandbox.requests(PATH).at(0).parameters;
    EXPECT_THAT(fields.keys(), testing::ElementsAre("uid", "uimage"));
    EXPECT_EQ(fields["uid"], "42");
    const QImage sent = QImage::fromData(QByteArray::fromBase64(fields["uimage"].toLatin1()), "jpeg");
    EXPECT_EQ(sent.size(), QSize(216, 160));

    upload({.body = R"({"error":{"code":0}})"});
    awaitReplies(1);
    // A success that names no address empties the stored one instead of keeping the old.
    EXPECT_EQ(AppConfig::selvarin_avatar, "");
}

TEST_F(PhotoUpload, ARefusalAlertsAboveTheOpenDialogAndAFailedRequestIsSilent) {
    // A code other than 0, an error without a code, no error entry at all and a body that is not
    // JSON are all refusals.
    const std::pair<int, const char*> refusals[] = {
        {200, R"({"error":{"code":3},"selvarin_avatar":"x"})"},
        {200, R"({"error":{}})"},
        {200, "{}"},
        {500, "<p>"},
    };
    for (const auto& [status, body] : refusals) {
        upload({.status = status, .body = body});
        awaitReplies(1);
        EXPECT_EQ(UploadImageUtil::data, body);
        EXPECT_EQ(alertText(stage), LangObjNew::upload_error) << body;
        tap(stage->part("alert.ok"));
        EXPECT_TRUE(showsCamera()) << body;
    }

    // The connection breaks after five bytes, so there is no whole reply to judge, whatever the
    // status says.
    for (const int status : {200, 500}) {
        upload({.status = status, .body = STORED, .cutAfter = 5});
        awaitReplies(1);
        EXPECT_FALSE(Alert::isActive()) << status;
    }
    // Still the body of the last refusal: a failed request leaves it untouched. The address has
    // also survived, even the refusal that carried one.
    EXPECT_EQ(UploadImageUtil::data, "<p>");
    EXPECT_EQ(AppConfig::selvarin_avatar, "old.jpg");
}

TEST_F(PhotoUpload, TheStatusOfAReplyDoesNotDecideIt) {
    // The body alone decides, so an error status with a good body counts as stored.
    upload({.status = 503, .body = STORED});
    awaitReplies(1);
    EXPECT_EQ(AppConfig::selvarin_avatar, "new.jpg");
    EXPECT_FALSE(Alert::isActive());
}

TEST_F(PhotoUpload, OnlyTheFirstOfTwoRepliesCounts) {
    upload({.body = "{}", .hold = true});
    // The first request must have taken the held reply before the second one is queued, or the two
    // could be swapped.
    ASSERT_TRUE(support::eventually([&] { return !sandbox.requests(PATH).isEmpty(); }));
    upload({.body = STORED});
    awaitReplies(1);
    // The late reply would be a refusal by itself. Coming second, it neither alerts nor changes
    // the address.
    sandbox.release(PATH);
    awaitReplies(1);
    EXPECT_EQ(AppConfig::selvarin_avatar, "new.jpg");
    EXPECT_FALSE(Alert::isActive());
}

TEST_F(PhotoUpload, AfterTheCloseOnlyTheNewAddressIsKept) {
    upload({.body = "{}"});
    form->closeForm();
    awaitReplies(1);
    EXPECT_FALSE(Alert::isActive());

    open();
    upload({.body = STORED});
    // The member is null before the form closes, so the test no longer keeps the form alive while
    // the upload is under way.
    std::exchange(form, nullptr)->closeForm();
    awaitReplies(1);
    EXPECT_EQ(AppConfig::selvarin_avatar, "new.jpg");
    EXPECT_FALSE(device->lens->isCapturing());
}

TEST_F(PhotoUpload, TheSandboxKeepsThePhotoOfAKnownPlayerAndServesItBack) {
    AppConfig::selvarin_url = sandbox.url("/usersim/upload.php");
    form->uploadImage(blankPicture({216, 160}, GREEN));
    awaitReplies(1);
    // The user id 42 from the fixture is not a player the sandbox knows, so it refuses the photo.
    EXPECT_EQ(alertText(stage), LangObjNew::upload_error);
    tap(stage->part("alert.ok"));

    AppConfig::user_id = demoSession()["id"].toInt();
    form->uploadImage(blankPicture({216, 160}, GREEN));
    awaitReplies(1);
    EXPECT_FALSE(Alert::isActive());
    ASSERT_NE(AppConfig::selvarin_avatar, "old.jpg");
    // A new session check reports the same address, so the server has stored it and not merely
    // returned it once.
    EXPECT_EQ(demoSession()["selvarin_avatar"].toText(), AppConfig::selvarin_avatar);

    const QImage served = decodePicture(fetch(HttpRequest::get(AppConfig::selvarin_avatar)).body);
    EXPECT_EQ(served.size(), QSize(216, 160));
    // JPEG does not keep colours exactly, hence a limit and not an equality.
    EXPECT_GT(served.pixelColor(108, 80).green(), 240);
}

}  // namespace
