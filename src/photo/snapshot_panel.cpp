/*
 * Switches one panel between the camera's live picture and a still taken from it. build() works
 * out a single rectangle that the live view, the still and its mask share, and hangs the buttons
 * below it. The camera runs from showOn() to takeDown(), also while the still is in view, so a
 * retake needs no restart.
 */
#include "photo/snapshot_panel.h"

#include <algorithm>

#include "i18n/lang_obj_new.h"
#include "photo/detailed_picture.h"
#include "photo/live_camera_view.h"
#include "photo/photo_maker_form.h"
#include "platform/display/bitmap.h"
#include "platform/display/shape.h"
#include "ui/buttons/ui_interactive_button.h"

namespace photo {
namespace {

constexpr int TOP = PhotoMakerForm::CONTENT_TOP;
constexpr double CORNER_RADIUS = 10;

constexpr int BUTTON_GAP = 30, BUTTON_HEIGHT = 37, LABEL_SIZE = 22;
constexpr int SIDE_MARGIN = 40, WIDE_BUTTON = 262, NARROW_BUTTON = 150;
// On a width of 410, take starts at x 74; save covers 40 to 190 and retake 220 to 370, which
// leaves 30 between them.
constexpr int TAKE_X = (SnapshotPanel::WIDTH - WIDE_BUTTON) / 2;
constexpr int RETAKE_X = SnapshotPanel::WIDTH - NARROW_BUTTON - SIDE_MARGIN, SAVE_X = SIDE_MARGIN;

/// The live picture's place: the capture size fitted into the box of `VideoConfig`, centred.
QRectF pictureFor(QSize capture) {
    // The smaller ratio wins, so the whole picture fits: 320 by 240 gives min(0.697, 0.6875),
    // hence 220 by 165 at x 95. Without the factor 1.0 the integer division would give 0.
    const double scale = std::min(1.0 * VideoConfig::videoWidth / capture.width(),
                                  1.0 * VideoConfig::videoHeight / capture.height());
    const QSizeF shown = QSizeF(capture) * scale;
    return {QPointF(int((SnapshotPanel::WIDTH - shown.width()) / 2), TOP), shown};
}

}  // namespace

void SnapshotPanel::build(const QString& fontFamily, Callback<const QImage&> save) {
    save_ = std::move(save);
    const QRectF picture = pictureFor(captureSize_);
    // For a capture of 320 by 240 this is 66 + 165 + 30 = 261, and the buttons end at 298 of the
    // frame's 326.
    const double buttonTop = picture.bottom() + BUTTON_GAP;
    const struct {
        Ptr<UIInteractiveButton>& button;
        const char* name;
        QString label;
        int x, width;
        void (SnapshotPanel::*clicked)();
    } buttons[] = {
        {take_btn, "take_btn", trans(LangObjNew::take_photo), TAKE_X, WIDE_BUTTON, &SnapshotPanel::take},
        {retake_btn, "retake_btn", trans(LangObjNew::reshoot), RETAKE_X, NARROW_BUTTON,
         &SnapshotPanel::retake},
        {save_btn, "save_btn", trans(LangObjNew::save_photo), SAVE_X, NARROW_BUTTON, &SnapshotPanel::save},
    };
    for (const auto& [button, name, label, x, width, clicked] : buttons) {
        const auto options = shared(UIButtonOptions(fontFamily, 0, LABEL_SIZE));
        // The table is const, but its first column holds references, so this assignment fills the
        // panel's own button members.
        button = add<UIInteractiveButton>(name, "ButtonUI", label, options);
        button->setSize(width, BUTTON_HEIGHT);
        button->setPosition(x, buttonTop);
        button->on(PointerEvent::CLICK, this, clicked);
    }

    camera_ = add<LiveCameraView>("camera", captureSize_, CORNER_RADIUS);
    camera_->setPosition(picture.x(), picture.y());

    // The snapshot takes the live picture's place and its rounded corners.
    const auto corners = add<Shape>("snapshot_mask");
    corners->fillRoundedRect({{}, picture.size()}, CORNER_RADIUS, 0x000000, 0);
    corners->setPosition(picture.x(), picture.y());
    snapshot_ = add<Bitmap>("snapshot");
    snapshot_->setPosition(picture.x(), picture.y());
    snapshot_->setMask(corners);
}

void SnapshotPanel::showOn(const Ptr<Container>& frame, const Ptr<Camera>& camera) {
    // Clears what an earlier visit left behind before the panel is on the frame again.
    showLive(true);
    frame->addChild(share(this));
    camera_->start(camera);
}

void SnapshotPanel::takeDown() {
    // The checks allow a call before build(), when neither element exists yet.
    if (camera_)
        camera_->release();
    if (snapshot_)
        snapshot_->setImage({});
    taken_ = {};
    removeFromParent();
}

/// Either the camera's picture with the take button, or the snapshot with retake and save.
void SnapshotPanel::showLive(bool live) {
    camera_->setVisible(live);
    snapshot_->setVisible(!live);
    // Going back to live drops the still in both forms, so taken_ holds a picture only while save
    // is on offer.
    if (live) {
        snapshot_->setImage({});
        taken_ = {};
    }
    take_btn->setVisible(live);
    retake_btn->setVisible(!live);
    save_btn->setVisible(!live);
}

void SnapshotPanel::take() {
    taken_ = camera_->snapshot();
    // At a density of 2 a second, finer snapshot is taken just for display; at 1 or less the
    // picture to be saved is shown itself. What save() hands on therefore has the same size on
    // every screen.
    const double density = deviceDensity(*this);
    (density > 1 ? camera_->snapshot(density) : DetailedPicture{taken_}).showIn(*snapshot_);
    showLive(false);
}

void SnapshotPanel::retake() {
    showLive(true);
}

void SnapshotPanel::save() {
    // The callback may lead to takeDown(), which empties taken_; the copy keeps the picture it was
    // given intact.
    save_(taken_.copy());
}

}  // namespace photo
