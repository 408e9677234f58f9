/*
 * Checks the step in which a picked picture is cropped: a frame is dragged and resized over a
 * scaled picture, two previews follow it, and the OK button hands the larger preview to the form
 * for upload. A fake form supplies the picture and collects title, resizes and uploads, so the
 * step runs without the real dialog. Opening reads the picture from the form, and closing discards
 * the tool and previews, which is why the helpers look them up again at each call. Gestures are
 * given in the control's coordinates and mapped to the stage.
 */
#include <QPainter>

#include "i18n/lang_obj_new.h"
#include "photo/avatar_treatment_state.h"
#include "photo/bitmap_window.h"
#include "photo/crop_component.h"
#include "photo/crop_resize_control.h"
#include "photo/photo_helpers.h"
#include "photo/photo_maker_form.h"
#include "platform/display/picture.h"
#include "support/stage_test.h"
#include "ui/text/ui_label.h"

namespace {

using namespace photo;
using namespace photo::helpers;

constexpr Rgb RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, YELLOW = 0xFFFF00, WHITE = 0xFFFFFF;

/// A picture split into four quarters: red, green above; blue, yellow below.
QImage quarters(QSize size = {400, 300}) {
    QImage picture = blankPicture(size);
    const int w = size.width() / 2, h = size.height() / 2;
    QPainter painter(&picture);
    const std::pair<QRect, Rgb> parts[] = {
        {{0, 0, w, h}, RED}, {{w, 0, w, h}, GREEN}, {{0, h, w, h}, BLUE}, {{w, h, w, h}, YELLOW}};
    for (const auto& [rect, colour] : parts)
        painter.fillRect(rect, QColor(colour));
    return picture;
}

Rgb rgbAt(const QImage& picture, int x, int y) {
    // Drops the alpha byte so that the result compares with plain colours.
    return picture.pixel(x, y) & 0xFFFFFF;
}

/// All that the crop step needs of the dialog, with the uploads kept for the test to look at.
class TestForm : public Container, public IBaseViewForm {
public:
    Ptr<PhotoMakerForm> photoMaker() const override { return frame; }
    Ptr<IAvatarFormState> cameraState() const override { return nullptr; }
    Ptr<IAvatarFormState> previewState() const override { return nullptr; }
    Ptr<IAvatarFormState> treatmentState() const override { return nullptr; }
    Ptr<IAvatarFormState> currentState() const override { return nullptr; }
    void setCurrentState(Ptr<IAvatarFormState>) override {}
    QString sendAvatarsLoadUrl() const override { return {}; }
    QString fontFamily() const override { return DEVICE_FONT; }
    Ptr<Node> displayObject() override { return share(this); }
    const QImage& bitmapData() const override { return picture; }
    void setBitmapData(QImage picked) override { picture = std::move(picked); }
    void setTitle(const QString& text) override { title = text; }
    void resizeContent() override { ++resized; }
    void resultOk() override {}
    void uploadImage(const QImage& uploaded) override { uploads.push_back(uploaded); }

    Ptr<PhotoMakerForm> frame;
    QImage picture;
    QString title;
    int resized = 0;
    std::vector<QImage> uploads;

protected:
    void init() override { frame = add<PhotoMakerForm>("photoMaker"); }
};

struct CursorRecorder : StageHost {
    void repaint(const QRect&) override {}
    // Keeps only the latest cursor, so a test must look after each step.
    void showCursor(Cursor shown) override { cursor = shown; }
    Cursor cursor = Cursor::Inherit;
};

class CropStep : public support::StageTest {
protected:
    // The form must hold the picture before the state opens, because the state takes it from
    // there.
    void open(QImage picture) {
        form->setBitmapData(std::move(picture));
        state->open();
    }

    Ptr<CropComponent> tool() const { return state->part<CropComponent>("crop_tool"); }
    Ptr<CropResizeControll> control() const { return tool()->control(); }
    QRectF frame() const { return control()->rect(); }
    Ptr<BitmapWindow> preview(const char* name) const { return state->part<BitmapWindow>(name); }
    /// From the control's own coordinates to the stage's.
    QPointF onStage(QPointF point) const { return control()->stageTransform().map(point); }

    /// Drags the frame by its middle, in one move for each step.
    void drag(std::initializer_list<QPointF> steps) {
        // Steps are relative and add up in `point`, so {30, 20} and then {66, 50} end at (96, 70)
        // from the frame's middle.
        QPointF point = onStage(frame().center());
        stage->pressPointer(point);
        for (const QPointF step : steps)
            stage->movePointer(point += step);
        stage->releasePointer(point);
    }
    /// Presses a corner handle and moves the pointer to each x of the control, halfway down the picture.
    void resize(const char* handle, std::initializer_list<double> xs) {
        // The list must not be empty: `point` gets its value in the loop and is also where the
        // release happens.
        stage->pressPointer(centerOf(control()->part<Node>(handle)));
        QPointF point;
        for (const double x : xs)
            stage->movePointer(point = onStage({x, control()->picture().height() / 2.0}));
        stage->releasePointer(point);
    }

    Ptr<TestForm> form = stage->add<TestForm>("form");
    Ptr<AvatarTreatmentState> state = make<AvatarTreatmentState>(Weak<IBaseViewForm>(form));
};

TEST_F(CropStep, OpensWithItsLayoutAndFilledPreviews) {
    open(quarters());
    EXPECT_EQ(form->title, trans(LangObjNew::edit_photo));
    EXPECT_EQ(QSizeF(form->frame->width(), form->frame->height()), QSizeF(620, 360));
    EXPECT_EQ(form->resized, 1);
    EXPECT_EQ(CropResizeControll::handlerSize, 30);

    // The description's height depends on the font, so the previews' top is derived from it: 60
    // for its place and 20 for the gap.
    const double previewTop = 60 + state->part<UILabel>("description")->textHeight() + 20;
    const std::tuple<const char*, QPointF, std::optional<QSizeF>> layout[] = {
        {"crop_tool", {20, 66}, std::nullopt},
        {"description", {248, 60}, std::nullopt},
        {"big_preview", {248, previewTop}, QSizeF(216, 160)},
        {"small_preview", {492, previewTop}, QSizeF(106, 80)},
        {"ok_btn", {442, 302}, QSizeF(162, 38)},
    };
    for (size_t i = 0; i < std::size(layout); ++i) {
        const auto& [name, place, size] = layout[i];
        const auto element = state->part<Node>(name);
        // The index in the table is also the child's index, so this pins the order in which the
        // parts are stacked.
        EXPECT_EQ(state->indexOf(element), int(i)) << name;
        EXPECT_EQ(element->position(), place) << name;
        if (size) {
            EXPECT_EQ(QSizeF(element->width(), element->height()), *size) << name;
        }
    }
    // The 400 x 300 source is fitted to a width of 200, which halves it.
    EXPECT_EQ(control()->picture().size(), QSize(200, 150));

    // Before any touch, the previews show the whole first crop, stretched to their sizes.
    const std::tuple<const char*, QPoint, Rgb> samples[] = {
        {"big_preview", {20, 20}, RED},   {"big_preview", {190, 20}, GREEN},
        {"big_preview", {20, 140}, BLUE}, {"small_preview", {95, 70}, YELLOW},
        {"small_preview", {10, 10}, RED},
    };
    for (const auto& [name, point, colour] : samples)
        EXPECT_EQ(rgbAt(preview(name)->image(), point.x(), point.y()), colour) << name << " " << point.x();
}

TEST_F(CropStep, DragsAndResizesTheFrameWithinItsRules) {
    // The picture is shown at 200 x 150; the first frame spans its height: (0, 0, 198.75, 150).
    const struct {
        const char* name;
        std::function<void()> gesture;
        QRectF frame;
    } cases[] = {
        {"resizes about the centre", [this] { resize("handle_br", {159}); }, {39, 30, 120, 90}},
        {"the pointer mirrors left of the centre", [this] { resize("handle_tl", {40}); }, {40, 31, 118, 89}},
        {"below the minimum is ignored",
         [this] {
             // At x = 150 the half width is 51, so the width would be 102, less than the smallest
             // frame's 106. The frame from the first move stays.
             resize("handle_br", {159, 150});
         },
         {39, 30, 120, 90}},
        {"onto the left edge is ignored",
         [this] {
             // At x = 198 the half width is 99 and the left side would be 0, which a resize
             // refuses although a drag may go there.
             resize("handle_br", {159, 198});
         },
         {39, 30, 120, 90}},
        {"up to a pixel from the edge",
         [this] {
             // At x = 197 the half width is 98: width 196, height 147, left 1 and top 75 - 73 = 2.
             resize("handle_bl", {159, 197});
         },
         {1, 2, 196, 147}},
        {"a drag stays on the picture",
         [this] {
             // The sum of the steps would put the corner at (135, 100). It is held at 200 - 120 =
             // 80 and 150 - 90 = 60.
             resize("handle_br", {159}), drag({{30, 20}, {66, 50}});
         },
         {80, 60, 120, 90}},
        {"a drag reaches the left edge",
         [this] {
             resize("handle_br", {159}), drag({{-95, 0}});
         },
         {0, 30, 120, 90}},
        {"past the bottom is ignored",
         [this] {
             // The drag puts the centre at y = 105 and the bottom on 150. A half width of 62 would
             // make the height 93 and the bottom 152, so the resize is dropped.
             resize("handle_br", {159}), drag({{0, 30}}), resize("handle_br", {161});
         },
         {39, 60, 120, 90}},
        {"past the right is ignored",
         [this] {
             // The centre is now x = 140, so a pointer at 78 asks for a half width of 62 and a
             // right side at 202, past the picture's 200.
             resize("handle_br", {159}), drag({{41, 0}}), resize("handle_tr", {78});
         },
         {80, 30, 120, 90}},
    };
    for (const auto& [name, gesture, expected] : cases) {
        open(quarters());
        gesture();
        EXPECT_EQ(frame(), expected) << name;
        const auto crop = control()->bitmapData();
        EXPECT_EQ(crop.size(), expected.size().toSize()) << name;
        EXPECT_EQ(control()->part<Node>("crop_frame")->position(), expected.topLeft()) << name;
        EXPECT_EQ(centerOf(control()->part<Node>("handle_br")), onStage(expected.bottomRight())) << name;
        // Closing lets the next case start again from the first frame.
        state->close();
    }
}

TEST_F(CropStep, AReleaseAnywhereEndsTheGesture) {
    open(quarters());
    resize("handle_br", {159});
    const QPointF grip = onStage(frame().center());
    stage->pressPointer(grip);
    stage->movePointer(grip + QPointF(10, 0));
    // This point lies far off the picture. Such a move leaves the frame where it was instead of
    // pushing it against an edge.
    stage->movePointer({790, 430});
    stage->releasePointer({790, 430});
    EXPECT_EQ(frame(), QRectF(49, 30, 120, 90));

    // After the release a move over the frame must not drag it, and the next drag has to start
    // from the frame's present place.
    stage->movePointer(onStage({100, 100}));
    EXPECT_EQ(frame(), QRectF(49, 30, 120, 90));
    drag({{-20, 5}});
    EXPECT_EQ(frame(), QRectF(29, 35, 120, 90));
}

TEST_F(CropStep, ShowsThePointerThatFitsTheGesture) {
    CursorRecorder host;
    stage->setHost(&host);
    open(quarters());
    const QPointF handle = centerOf(control()->part<Node>("handle_br"));
    // The steps build on one another, since the cursor depends on where the pointer is, whether it
    // is pressed and how large the frame has become.
    const std::pair<std::function<void()>, Cursor> steps[] = {
        {[&] {
             stage->movePointer(onStage({100, 75}));
         },
         Cursor::Grab},
        {[&] { stage->movePointer(handle); }, Cursor::Hand},
        {[&] { stage->pressPointer(handle); }, Cursor::Beam},
        {[&] {
             // While the handle is held, the cursor stays as it is even though the pointer has
             // left the handle.
             stage->movePointer(onStage({160, 75}));
         },
         Cursor::Beam},
        {[&] {
             stage->releasePointer(onStage({160, 75}));
         },
         Cursor::Arrow},
        {[&] {
             stage->movePointer(onStage({100, 75}));
         },
         Cursor::Grab},
        {[&] {
             // x = 5 was inside the first frame, but the resize to x = 160 gave a half width of
             // 61, so the frame now begins at 99 - 61 = 38.
             stage->movePointer(onStage({5, 75}));
         },
         Cursor::Arrow},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].first();
        EXPECT_EQ(host.cursor, steps[i].second) << "step " << i;
    }
    // The host is a local of this test and the stage belongs to the fixture, so it is detached
    // before it goes out of scope.
    stage->setHost(nullptr);
}

TEST_F(CropStep, AnnouncesTheCropOnArrivalAndOnceMoreAMomentLater) {
    const auto tool = make<CropComponent>(quarters(), 108, 80, 200, 200);
    int changes = 0;
    tool->on(Event::CHANGE, owner, [&] { ++changes; });
    // The control is built only on arrival on the stage, so listeners attached before that catch
    // the first announcement.
    EXPECT_EQ(tool->control(), nullptr);
    stage->addChild(tool);
    EXPECT_EQ(changes, 1);
    // Stopping one millisecond short shows that the second announcement comes at the delay and not
    // earlier.
    Clock::advance(CropResizeControll::SETTLE_DELAY - 1ms);
    EXPECT_EQ(changes, 1);
    Clock::advance(1ms);
    EXPECT_EQ(changes, 2);
    tool->destroy();
    Clock::advance(1s);
    EXPECT_EQ(tool->childCount(), 0);
}

TEST_F(CropStep, ScalesAnyPictureToAToolThatFitsTheDialog) {
    // The picture is fitted to 200 x 200 and then enlarged if it falls short of 108 x 80: 400 x
    // 100 would be 50 high, so it grows to 320 x 80, and 100 x 200 grows to 108 x 216. If that
    // exceeds the dialog's room, it is fitted whole: 100 x 300 would need 324 of the 274
    // available, so it becomes about 91 wide on a clear ground of 108, leaving about 8 on each
    // side.
    const struct {
        QSize source;
        QSize shown;
        QRectF frame;
        std::optional<QPoint> onPicture;
        std::optional<QPoint> onGround;
    } cases[] = {
        {{200, 200}, {200, 200}, {0, 0, 200, 200.0 / 106 * 80}, QPoint(100, 100), std::nullopt},
        {{400, 100}, {320, 80}, {0, 0, 106, 80}, QPoint(160, 40), std::nullopt},
        {{300, 250}, {200, 166}, {0, 0, 200, 150}, QPoint(100, 83), std::nullopt},
        {{100, 200}, {108, 216}, {0, 0, 108, 108.0 / 106 * 80}, QPoint(54, 108), std::nullopt},
        {{1, 1}, {200, 200}, {0, 0, 200, 200.0 / 106 * 80}, QPoint(100, 100), std::nullopt},
        // Extreme shapes are fitted whole into the dialog's room, on a ground that takes the smallest frame.
        {{4000, 1}, {580, 80}, {0, 0, 106, 80}, QPoint(300, 39), QPoint(300, 0)},
        {{640, 1}, {580, 80}, {0, 0, 106, 80}, QPoint(300, 39), QPoint(0, 79)},
        {{1, 4000}, {108, 274}, {0, 0, 108, 108.0 / 106 * 80}, QPoint(53, 137), QPoint(0, 137)},
        {{100, 300}, {108, 274}, {0, 0, 108, 108.0 / 106 * 80}, QPoint(53, 137), QPoint(2, 137)},
        {{}, {108, 80}, {0, 0, 106, 80}, std::nullopt, QPoint(54, 40)},
    };
    for (const auto& [source, shown, expected, onPicture, onGround] : cases) {
        const QString shape = QString("%1x%2").arg(source.width()).arg(source.height());
        const auto tool =
            stage->add<CropComponent>("tool", blankPicture(source, QColor(RED)), 108, 80, 200, 200);
        const QImage& picture = tool->control()->picture();
        EXPECT_EQ(picture.size(), shown) << shape;
        EXPECT_EQ(tool->control()->rect(), expected) << shape;
        // The crop's size is cut to whole pixels, so a frame 150.94 high gives 150 rows.
        EXPECT_EQ(tool->control()->bitmapData().size(), QSize(int(expected.width()), int(expected.height())))
            << shape;
        if (onPicture) {
            EXPECT_EQ(picture.pixel(*onPicture), 0xFFFF0000) << shape;
        }
        if (onGround) {
            EXPECT_EQ(qAlpha(picture.pixel(*onGround)), 0) << shape;
        }
        // The tool is taken apart and removed so that the next case can add one under the same
        // name.
        tool->destroy();
        stage->removeChild(tool);
    }
}

TEST_F(CropStep, KeepsTheToolAndItsOkButtonInReachForExtremeShapes) {
    for (const QSize source : {QSize(4000, 1), QSize(1, 4000), QSize(1, 1)}) {
        const QString shape = QString("%1x%2").arg(source.width()).arg(source.height());
        open(blankPicture(source, QColor(BLUE)));
        const QRectF picture = control()->stageTransform().mapRect(QRectF(control()->picture().rect()));
        // The room of 580 x 274 at (20, 66) ends at x = 600 and y = 340. The OK button at (442,
        // 302) lies partly within it, hence the hit test below.
        EXPECT_TRUE(QRectF(20, 66, 580, 274).contains(picture)) << shape;

        const QRectF before = frame();
        drag({{30, 30}});
        EXPECT_NE(frame(), before) << shape;
        const auto ok_btn = state->part<Node>("ok_btn");
        EXPECT_TRUE(stage->nodeAt(centerOf(ok_btn))->isInside(*ok_btn)) << shape;
        tap(ok_btn);
        ASSERT_EQ(form->uploads.size(), 1u) << shape;
        EXPECT_EQ(form->uploads.back().size(), QSize(216, 160)) << shape;
        // Emptied so that the count of one holds for the next shape.
        form->uploads.clear();
        state->close();
    }
}

TEST_F(CropStep, OkUploadsTheLargePreviewOfTheChosenPart) {
    open(quarters());
    // The frame (80, 60, 120, 90) of the picture shown at 200 x 150 holds a strip of each upper quarter
    // and most of the lower right one.
    resize("handle_br", {159});
    // The drag asks for (135, 100) and is held at (80, 60), the farthest corner for a frame of 120
    // x 90.
    drag({{96, 70}});
    ASSERT_EQ(frame(), QRectF(80, 60, 120, 90));
    tap(state->part<Node>("ok_btn"));

    ASSERT_EQ(form->uploads.size(), 1u);
    const QImage& uploaded = form->uploads[0];
    EXPECT_EQ(uploaded.size(), QSize(216, 160));
    // The quarters meet at (100, 75), which is 20 and 15 into the frame. Enlarged to 216 x 160
    // that is about (36, 27), so x = 10 falls left of the seam and y = 10 above it.
    const std::pair<QPoint, Rgb> samples[] = {
        {{10, 10}, RED}, {{120, 10}, GREEN}, {{10, 100}, BLUE}, {{120, 100}, YELLOW}, {{210, 155}, YELLOW}};
    for (const auto& [point, colour] : samples)
        EXPECT_EQ(rgbAt(uploaded, point.x(), point.y()), colour) << point.x() << "," << point.y();
}

TEST_F(CropStep, AnEnlargedDialogShowsTheSourcesOwnPixelsAndUploadsTheSameCrop) {
    // The tool shows the stripes at 200 x 80, half their pixels: at the design size it can only show grey.
    const QImage source = stripes({400, 160});
    open(source);
    // This first upload, made at the design size, is the one that the enlarged dialog's upload is
    // compared with at the end.
    tap(state->part<Node>("ok_btn"));
    state->close();

    // Twice as large, each of the source's pixels has a pixel of the device.
    const auto large = make<Stage>(QSize(1280, 720));
    // At twice its size the 620 x 360 dialog needs 1240 x 720, which fits on this stage.
    large->addChild(form);
    form->setScale(2);
    open(source);
    // The control goes on reporting design units, so the size and the frame are the same as
    // without the enlargement.
    ASSERT_EQ(control()->picture().size(), QSize(200, 80));
    ASSERT_EQ(frame(), QRectF(0, 0, 106, 80));
    const QImage shot = large->snapshot();
    const auto device = [](const Ptr<Node>& node, QPointF point) {
        return node->stageTransform().map(point).toPoint();
    };
    // Eighty pixels cover 40 units. Those from x = 30 stay inside the frame, which ends at 106,
    // and those from 130 stay outside it, where the shade turns white into 0x66, two fifths of
    // 255. The frame and the small preview are both 106 x 80, so the stripes keep their width
    // there.
    const struct {
        const char* where;
        QPoint start;
        QRgb light;
    } rows[] = {
        {"inside the frame", device(control(), {30, 40}), 0xFFFFFF},
        {"under the shade", device(control(), {130, 40}), 0x666666},
        {"in the small preview", device(preview("small_preview"), {20, 40}), 0xFFFFFF},
    };
    for (const auto& [where, start, light] : rows)
        EXPECT_TRUE(alternates(shot, start, 80, 0x000000, light)) << where;
    EXPECT_EQ(preview("big_preview")->part<Bitmap>("image")->stageBounds().size().toSize(), QSize(432, 320));

    // What goes up is cut at one pixel a unit, as at the design size.
    const QPointF ok = centerOf(state->part<Node>("ok_btn"));
    // The pointer is played on `large`, the stage that now holds the form.
    large->pressPointer(ok);
    large->releasePointer(ok);
    ASSERT_EQ(form->uploads.size(), 2u);
    EXPECT_EQ(form->uploads[1], form->uploads[0]);
}

TEST_F(CropStep, TransparentPartsLetEarlierPreviewsShowThrough) {
    // Red on the left, clear on the right.
    QImage picture = blankPicture({400, 300});
    // The picture is cleared first, so the columns left unpainted by the loop are fully
    // transparent.
    picture.fill(Qt::transparent);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 200; ++x)
            picture.setPixel(x, y, 0xFFFF0000);
    open(picture);
    resize("handle_br", {159});
    // At x = 0 the crop is red up to 100 of its 120 units, which is 180 of the large preview's 216
    // and about 88 of the small one's 106.
    drag({{-95, 0}});
    // At x = 80 only 20 of 120 units are red, up to 36 in the large preview. The red at 150
    // therefore comes from the crop before, and 205 was never painted.
    drag({{80, 0}});
    ASSERT_EQ(frame(), QRectF(80, 30, 120, 90));
    // Only the first sixth of the crop is red; the earlier crop from x = 0 still shows further right.
    const std::tuple<const char*, QPoint, Rgb> samples[] = {{"big_preview", {20, 80}, RED},
                                                            {"big_preview", {150, 80}, RED},
                                                            {"big_preview", {205, 80}, WHITE},
                                                            {"small_preview", {70, 40}, RED},
                                                            {"small_preview", {102, 40}, WHITE}};
    for (const auto& [name, point, colour] : samples)
        EXPECT_EQ(rgbAt(preview(name)->image(), point.x(), point.y()), colour) << name << " " << point.x();
}

TEST_F(CropStep, AnotherPickOpensANewToolAndNewPreviews) {
    open(quarters());
    // Holding the old control and preview lets the test see that closing emptied them, and that
    // the next ones are different objects.
    const auto firstControl = control();
    const auto firstPreview = preview("big_preview");
    state->close();
    EXPECT_EQ(state->parent(), nullptr);
    EXPECT_EQ(state->childCount(), 0);
    EXPECT_EQ(firstControl->childCount(), 0);
    EXPECT_TRUE(firstPreview->image().isNull());

    open(blankPicture({300, 300}, QColor(GREEN)));
    EXPECT_NE(control(), firstControl);
    EXPECT_NE(preview("big_preview"), firstPreview);
    EXPECT_EQ(rgbAt(preview("big_preview")->image(), 108, 80), GREEN);
    EXPECT_EQ(state->parent(), form->frame.get());
    EXPECT_EQ(form->title, trans(LangObjNew::edit_photo));
}

TEST_F(CropStep, APictureWindowShowsInsideRoundedCornersForOneShowing) {
    const auto ground = stage->add<Shape>("ground");
    ground->fillRect({0, 0, 400, 300}, BLUE);
    const auto window = make<BitmapWindow>(216, 160);
    window->setPosition(100, 100);
    EXPECT_EQ(window->image().size(), QSize(216, 160));
    EXPECT_EQ(rgbAt(window->image(), 0, 0), WHITE);
    EXPECT_FALSE(window->image().hasAlphaChannel());

    // Drawing works before the window is on a stage. The 2 x 2 picture is stretched by 108 and 80
    // to fill all 216 x 160.
    window->drawImage(blankPicture({2, 2}, QColor(RED)), QTransform::fromScale(108, 80));
    stage->addChild(window);
    // The window covers (100, 100) to (316, 260). One pixel inside two opposite corners the ground
    // shows through, while ten pixels along either edge the picture is already there.
    const std::pair<QPoint, Rgb> shown[] = {
        {{208, 180}, RED}, {{101, 101}, BLUE}, {{314, 258}, BLUE}, {{110, 101}, RED}, {{101, 110}, RED}};
    for (const auto& [point, colour] : shown)
        EXPECT_EQ(colorAt(point.x(), point.y()), colour) << point.x() << "," << point.y();

    // A larger picture does not stretch the window, which keeps the size given at its making.
    window->setImage(blankPicture({400, 400}, QColor(GREEN)));
    EXPECT_EQ(QSizeF(window->width(), window->height()), QSizeF(216, 160));

    // Leaving the stage gives up the image, and coming back does not restore it, so a new showing
    // needs a new window.
    stage->removeChild(window);
    EXPECT_TRUE(window->image().isNull());
    stage->addChild(window);
    EXPECT_EQ(colorAt(208, 180), BLUE);
    EXPECT_EQ(window->childCount(), 0);
}

TEST(CropRegions, CopyAPartAndRefuseToCopyNothing) {
    QImage picture = blankPicture({40, 20}, Qt::red);
    picture.setPixelColor(30, 10, Qt::blue);
    // The size comes first and the origin second: a region from (25, 5) holds the blue pixel (30,
    // 10) at (5, 5).
    const QImage region = CropComponent::copyRegion(picture, {10, 10}, {25, 5});
    EXPECT_EQ(region.size(), QSize(10, 10));
    EXPECT_EQ(region.pixelColor(5, 5), QColor(Qt::blue));
    // Without a size the region is larger than this 40 x 20 picture, and what the picture does not
    // cover stays clear.
    EXPECT_EQ(CropComponent::copyRegion(picture).pixelColor(100, 100).alpha(), 0);
    EXPECT_THROW(CropComponent::copyRegion({}), std::invalid_argument);
    EXPECT_THROW(CropComponent::drawRegion(nullptr), std::invalid_argument);
    EXPECT_EQ(CropResizeControll::maxImage().size(), QSize(265, 160));
}

}  // namespace
