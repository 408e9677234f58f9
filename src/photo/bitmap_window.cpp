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
    if (bitmap_)
        bitmap_->setImage(picture_);
}

void BitmapWindow::drawImage(const QImage& source, const QTransform& transform) {
    if (picture_.isNull())
        return;
    // The shown copy lets go first, so that the pixels are written in place.
    if (bitmap_)
        bitmap_->setImage({});
    drawInto(picture_, source, transform);
    setImage(std::move(picture_));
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
    left_ = arrived_ = true;
    if (bitmap_)
        bitmap_->setMask(nullptr);
    removeChildren();
    bitmap_ = nullptr;
    if (mask_)
        mask_->clearDrawing();
    mask_ = nullptr;
    picture_ = {};
}

}  // namespace photo
