/*
 * Keeps a picture at one pixel a unit and, where the stage enlarges the window, a second one at
 * the device's density. Drawing writes to both, and show() picks the one the bitmap displays. The
 * bitmap exists from init, the mask from arrival on the stage, and leaving ends in destroy().
 */
#include "photo/bitmap_window.h"

#include "platform/display/picture.h"

namespace photo {

BitmapWindow::BitmapWindow(int width, int height) : width_(width), height_(height) {}

void BitmapWindow::init() {
    picture_ = blankPicture(QSize(width_, height_), Qt::white);
    markIfOpaque(picture_);
    bitmap_ = add<Bitmap>("image", picture_, false);
}

void BitmapWindow::setImage(QImage picture) {
    picture_ = std::move(picture);
    // The finer picture still holds the old content; the next drawImage makes it anew from this
    // one.
    shown_ = {};
    show();
}

void BitmapWindow::drawImage(const QImage& source, const QTransform& transform,
                             const DetailedPicture& detail) {
    if (picture_.isNull())
        return;
    // The shown copy lets go first, so that the pixels are written in place.
    if (bitmap_)
        bitmap_->setImage({});
    const double density = deviceDensity(*this);
    if (density == 1) {
        shown_ = {};
    } else if (shown_.density != density) {
        // What the picture holds so far, enlarged once, is the ground for what is drawn from now on.
        shown_ = DetailedPicture::blank(QSizeF(width_, height_), density);
        drawInto(shown_.picture, picture_, shown_.fromUnits());
    }
    drawInto(picture_, source, transform);
    if (!shown_.isNull()) {
        // The left factor applies first. With two detail pixels to a source pixel, a transform of
        // 0.5 and density 2, detail x = 10 becomes source 5, unit 2.5 and device pixel 5.
        const QTransform fromSource = detail.isNull() ? transform : detail.toUnits() * transform;
        drawInto(shown_.picture, detail.isNull() ? source : detail.picture, fromSource * shown_.fromUnits());
    }
    show();
}

void BitmapWindow::show() {
    if (!bitmap_)
        return;
    if (shown_.isNull()) {
        bitmap_->setImage(picture_);
        bitmap_->setScale(1);
    } else {
        shown_.showIn(*bitmap_);
    }
}

void BitmapWindow::stagePresenceChanged(bool present) {
    if (present && !std::exchange(arrived_, true))
        arrive();
    else if (!present && arrived_ && !std::exchange(left_, true))
        leave();
}

void BitmapWindow::arrive() {
    mask_ = add<Shape>("mask");
    mask_->fillRoundedRect(QRectF(0, 0, width_, height_), CORNER_RADIUS, 0x000000);
    bitmap_->setMask(mask_);
}

void BitmapWindow::leave() {
    destroy();
}

void BitmapWindow::destroy() {
    // With both flags set, no later change of presence can arrive or leave again, even if the
    // window never reached the stage.
    left_ = arrived_ = true;
    if (bitmap_)
        bitmap_->setMask(nullptr);
    removeChildren();
    bitmap_ = nullptr;
    if (mask_)
        mask_->clearDrawing();
    mask_ = nullptr;
    picture_ = {};
    shown_ = {};
}

}  // namespace photo
