/*
 * Draws one place at the table and fills it in stages: a faded silhouette in a frame at first,
 * full opacity and a name plate once somebody takes the seat, then a photo if one arrives. The
 * addresses wait in a queue, and loading and showing call each other: a null picture leads to the
 * next address, until one succeeds or the queue is empty. Highlighting is separate from this and
 * touches just the frame and the smile.
 */
#include "common/seat.h"

#include "common/caption.h"
#include "platform/display/bitmap.h"
#include "platform/net/picture_loader.h"
#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"
#include "platform/time/tween.h"

namespace rooms {
namespace {

constexpr QRectF WINDOW{-42, -31.5, 84, 63};
constexpr QRectF NAME_PLATE{-40, 28, 80, 18};
constexpr double VACANT_ALPHA = 0.45;
constexpr int PLAIN_FRAME = 1, LIT_FRAME = 2;
constexpr double SMILE_SCALE = 0.75;

}  // namespace

void Seat::init() {
    setPointerChildren(false);
    setAlpha(VACANT_ALPHA);
    picture_ = add<Container>("picture");
    picture_->addChild(Library::create("room_seat_empty"));
    frame_ = Library::create("room_seat");
    addChild(frame_);
}

void Seat::take(const QString& playerName, QStringList pictureUrls) {
    setAlpha(1);
    add<Shape>("name_plate")->fillRoundedRect(NAME_PLATE, NAME_PLATE.height() / 2, INK, 0.9);
    addCaption(*this, "player_name", NAME_PLATE.adjusted(2, -1, -2, 1),
               {.size = 12, .color = WHITE, .bold = true, .align = "center"})
        ->setText(playerName);
    pictureUrls_ = std::move(pictureUrls);
    pictureUrls_.removeAll(QString());
    loadNextPicture();
}

void Seat::loadNextPicture() {
    // Each attempt takes its address off the queue, so the retries come to an end; when none is
    // left, the silhouette stays.
    if (!pictureUrls_.isEmpty())
        loadPicture(pictureUrls_.takeFirst(),
                    {this, [this](const QImage& picture, const QString&) { showPicture(picture); }});
}

void Seat::showPicture(const QImage& picture) {
    if (picture.isNull())
        return loadNextPicture();
    // The largest middle part with the window's 4:3 shape, so that the photo is cropped, not
    // distorted: 200x100 gives 133x100. For a picture 1 wide and 300 high the height would round
    // down to 0, hence the minimum of one pixel.
    QRect middle({}, WINDOW.size().toSize().scaled(picture.size(), Qt::KeepAspectRatio).expandedTo({1, 1}));
    middle.moveCenter(picture.rect().center());
    picture_->removeChildren();
    const auto photo = picture_->add<Bitmap>("photo", picture.copy(middle));
    photo->setPosition(WINDOW.x(), WINDOW.y());
    photo->setSize(WINDOW.width(), WINDOW.height());
}

void Seat::highlight(const QString& smile) {
    // Takes away an earlier smile first, or a second call would leave two on the seat.
    clearHighlight();
    showFrame(frame_, LIT_FRAME);
    // Without the symbol the seat is still lit, just with no smile.
    if (!Library::has(smile))
        return;
    smile_ = Library::create(smile);
    smile_->setName("smile");
    smile_->setPosition(WINDOW.right() - 2, WINDOW.top() + 6);
    smile_->setScale(0);
    addChild(smile_);
    Tween::start(smile_.get(), {.to = SMILE_SCALE,
                                .seconds = 0.35,
                                .easing = QEasingCurve::OutBack,
                                .step = std::bind_front(&Node::setScale, smile_.get())});
}

void Seat::clearHighlight() {
    showFrame(frame_, PLAIN_FRAME);
    removeChild(std::exchange(smile_, nullptr));
}

}  // namespace rooms
