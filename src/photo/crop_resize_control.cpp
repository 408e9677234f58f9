#include "photo/crop_resize_control.h"

#include <cmath>

#include "platform/display/picture.h"
#include "platform/display/stage.h"
#include "platform/symbols/library.h"

namespace photo {
namespace {

constexpr Rgb BLACK = 0x000000;
constexpr double SHADE_ALPHA = 0.6;

/// To the nearest whole number, halves upwards.
double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

/// The whole pixels that a frame covers: it starts on whole numbers, and its fractional sides are cut.
QRect wholePart(const QRectF& frame) {
    return {int(roundHalfUp(frame.x())), int(roundHalfUp(frame.y())), int(frame.width()),
            int(frame.height())};
}

}  // namespace

CropResizeControll::CropResizeControll(QImage picture, int width, int height, int minWidth, int minHeight,
                                       DetailedPicture shown)
    : picture_(std::move(picture)),
      shown_(shown.isNull() ? DetailedPicture{picture_} : std::move(shown)),
      width_(width),
      height_(height),
      minWidth_(minWidth),
      minHeight_(minHeight),
      landscape_(width > height) {}

void CropResizeControll::init() {
    on(Event::ADDED_TO_STAGE, this, &CropResizeControll::build, {.once = true});
}

void CropResizeControll::build() {
    addLayers();
    startFrame();
    drawUpperImage();
    placeHandles();
    stage_ = share(stage());
    stage()->on(PointerEvent::UP, this, &CropResizeControll::release, {.capture = true});
    on(PointerEvent::MOVE, this, &CropResizeControll::onPointerMove);
    settle_.once(SETTLE_DELAY, {this, &CropResizeControll::drawUpperImage});
}

void CropResizeControll::addLayers() {
    background_ = add<Shape>("background");
    background_->fillRect(QRectF(0, 0, width_, height_), BLACK);
    image_ = add<Bitmap>("image");
    shown_.showIn(*image_);
    shade_ = add<Shape>("shade");
    shade_->fillRect(QRectF(0, 0, width_, height_), BLACK, SHADE_ALPHA);
    shade_->setPointerEnabled(false);
    upperImage_ = add<Bitmap>("upper_image");

    holder_ = add<Container>("crop_frame");
    holder_->setPointerChildren(false);
    holder_->setCursor(Cursor::Grab);
    holder_->on(PointerEvent::DOWN, this, &CropResizeControll::startDragging);
    border_ = Library::create("CropFrame");
    holder_->addChild(border_);

    for (const char* name : {"handle_tl", "handle_tr", "handle_bl", "handle_br"})
        handles_.push_back(addHandle(name));
}

Ptr<Container> CropResizeControll::addHandle(const QString& name) {
    const auto handle = Library::create("CropHandle");
    handle->setName(name);
    handle->setSize(handlerSize, handlerSize);
    handle->setPointerChildren(false);
    handle->setCursor(Cursor::Hand);
    handle->on(PointerEvent::DOWN, this, &CropResizeControll::startResizing);
    addChild(handle);
    return handle;
}

/// The widest frame of the aspect along the picture's shorter side, in its top left corner.
void CropResizeControll::startFrame() {
    if (landscape_)
        frame_ = QRectF(0, 0, double(height_) / minHeight_ * minWidth_, height_);
    else
        frame_ = QRectF(0, 0, width_, double(width_) / minWidth_ * minHeight_);
}

void CropResizeControll::drawUpperImage() {
    fitFrame();
    const QRect part = wholePart(frame_);
    crop_ = picture_.copy(part).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The part itself, shown at its place above the shade, is what a picture of the whole size that is
    // transparent around the frame would show.
    shownCrop_ = shown_.part(part);
    shownCrop_.showIn(*upperImage_);
    upperImage_->setPosition(part.x() + shownCrop_.origin.x(), part.y() + shownCrop_.origin.y());
    dispatch(Event(Event::CHANGE, true));
    layHolder();
}

/// A frame larger than the picture is brought down to it, keeping the aspect.
void CropResizeControll::fitFrame() {
    for (;;) {
        if (frame_.width() > width_) {
            frame_.setWidth(width_);
            frame_.setHeight(std::floor(double(width_) / minWidth_ * minHeight_));
        } else if (frame_.height() > height_) {
            frame_.setHeight(height_);
            frame_.setWidth(double(height_) / minHeight_ * minWidth_);
        } else {
            return;
        }
    }
}

void CropResizeControll::layHolder() {
    holder_->setPosition(frame_.x(), frame_.y());
    holder_->clearDrawing();
    holder_->fillRect(QRectF(0, 0, frame_.width(), frame_.height()), BLACK, 0);
    border_->setSize(frame_.width(), frame_.height());
}

void CropResizeControll::placeHandles() {
    const int half = handlerSize / 2;
    const QPointF corners[] = {frame_.topLeft(), frame_.topRight(), frame_.bottomLeft(),
                               frame_.bottomRight()};
    for (size_t i = 0; i < handles_.size(); ++i)
        handles_[i]->setPosition(corners[i].x() - half, corners[i].y() - half);
}

void CropResizeControll::setHandlesEnabled(bool enabled) {
    holder_->setPointerEnabled(enabled);
    for (const auto& handle : handles_)
        handle->setPointerEnabled(enabled);
}

/// The frame keeps its size, and may go up to each edge of the picture.
void CropResizeControll::startDragging() {
    holder_->startDrag(QRectF(0, 0, width_ - frame_.width(), height_ - frame_.height()));
    mode_ = Mode::Dragging;
}

void CropResizeControll::startResizing() {
    setHandlesEnabled(false);
    mode_ = Mode::Resizing;
    centre_ = {holder_->x() + std::floor(frame_.width() / 2), holder_->y() + std::floor(frame_.height() / 2)};
    forceCursor(Cursor::Beam);
}

void CropResizeControll::onPointerMove(PointerEvent& event) {
    if (mode_ == Mode::Dragging)
        followDrag();
    else if (mode_ == Mode::Resizing)
        followResize(fromStage(event.stagePosition).x());
}

void CropResizeControll::followDrag() {
    frame_.moveTo(roundHalfUp(holder_->x()), roundHalfUp(holder_->y()));
    placeHandles();
    drawUpperImage();
}

/// Only the pointer's distance to the left or right of the centre counts: the frame keeps its centre and
/// its aspect.
void CropResizeControll::followResize(double pointerX) {
    const double centreX = centre_.x();
    const double left = roundHalfUp(pointerX < centreX ? pointerX : centreX - (pointerX - centreX));
    const double width = 2 * std::abs(centreX - left);
    const double height = std::floor(width / minWidth_ * minHeight_);
    const QRectF frame(left, centre_.y() - std::floor(height / 2), width, height);
    if (!fits(frame))
        return;
    frame_ = frame;
    placeHandles();
    drawUpperImage();
}

/// A resized frame never touches the picture's left or top edge.
bool CropResizeControll::fits(const QRectF& frame) const {
    return frame.width() >= minWidth_ && frame.height() >= minHeight_ && frame.width() <= width_ &&
           frame.left() > 0 && frame.top() > 0 && frame.right() <= width_ && frame.bottom() <= height_;
}

void CropResizeControll::release() {
    if (mode_ == Mode::Dragging) {
        holder_->stopDrag();
        // Moves outside the control left the frame behind; the next drag starts from where it shows.
        layHolder();
    } else if (mode_ == Mode::Resizing) {
        setHandlesEnabled(true);
        forceCursor(Cursor::Inherit);
    }
    mode_ = Mode::None;
}

void CropResizeControll::forceCursor(Cursor cursor) {
    if (const auto stage = stage_.lock())
        stage->forceCursor(cursor);
}

void CropResizeControll::destroy() {
    if (mode_ == Mode::Resizing)
        forceCursor(Cursor::Inherit);
    mode_ = Mode::None;
    if (holder_)
        holder_->stopDrag();
    if (const auto stage = stage_.lock())
        stage->off(this);
    off(this);
    for (const auto& handle : handles_)
        handle->off(this);
    if (holder_)
        holder_->off(this);
    removeChildren();
    handles_.clear();
    holder_ = border_ = nullptr;
    background_ = shade_ = nullptr;
    image_ = upperImage_ = nullptr;
    crop_ = {};
    shownCrop_ = {};
    settle_.stop();
}

const QImage& CropResizeControll::minImage() {
    static const QImage black = blankPicture({108, 80}, Qt::black);
    return black;
}

const QImage& CropResizeControll::maxImage() {
    static const QImage black = blankPicture({265, 160}, Qt::black);
    return black;
}

}  // namespace photo
