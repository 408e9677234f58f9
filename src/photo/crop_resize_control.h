// The frame of the crop tool: a bright part of fixed aspect over a darkened picture, moved by dragging it
// and sized about its centre by dragging a corner.
#pragma once

#include <QImage>

#include "photo/detailed_picture.h"
#include "photo/prelude.h"
#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/time/timer.h"

namespace platform {
class Stage;
}

namespace photo {

/// Announces `Event::CHANGE`, which bubbles, after every redraw: on its arrival on the stage, a moment
/// later, and at each step of a drag or a resize.
class CropResizeControll : public Container {
public:
    /// The side of a corner handle, for every control made from then on.
    static inline int handlerSize = 10;
    /// After the arrival, the control redraws once more, for listeners that joined late.
    static constexpr Millis SETTLE_DELAY = 100ms;

    /// `width` and `height` are the picture's; the frame's minimum also gives its aspect. `shown`, the same
    /// picture at more pixels a unit, is what the control shows in its place; the crop is still cut from
    /// `picture`.
    CropResizeControll(QImage picture, int width, int height, int minWidth = 108, int minHeight = 80,
                       DetailedPicture shown = {});

    /// The picture's part inside the frame; null before the control has been on the stage.
    const QImage& bitmapData() const { return crop_; }
    /// The same part as it is shown, from the shown picture.
    const DetailedPicture& shownCrop() const { return shownCrop_; }
    /// The frame, in the picture's pixels; its sides may be fractional until the first resize.
    const QRectF& rect() const { return frame_; }
    /// Where the last crop was taken from; nothing in the client reads it.
    QPointF point() const { return frame_.topLeft(); }
    /// Two black pictures of the smallest and the largest preview; nothing in the client uses them.
    static const QImage& minImage();
    static const QImage& maxImage();
    const QImage& picture() const { return picture_; }

    /// Fits the frame into the picture, takes the crop anew and announces the change.
    void drawUpperImage();
    /// Takes everything off and lets go of the stage, the crop and the timer.
    void destroy();

protected:
    void init() override;

private:
    enum class Mode { None, Dragging, Resizing };

    void build();
    void addLayers();
    Ptr<Container> addHandle(const QString& name);
    void startFrame();
    void fitFrame();
    void layHolder();
    void placeHandles();
    void setHandlesEnabled(bool enabled);

    void startDragging();
    void startResizing();
    void onPointerMove(PointerEvent& event);
    void followDrag();
    void followResize(double pointerX);
    bool fits(const QRectF& frame) const;
    void release();
    void forceCursor(Cursor cursor);

    QImage picture_;
    DetailedPicture shown_;
    int width_;
    int height_;
    int minWidth_;
    int minHeight_;
    bool landscape_;

    QRectF frame_;
    QImage crop_;
    DetailedPicture shownCrop_;
    Mode mode_ = Mode::None;
    QPointF centre_;
    Timer settle_;
    Weak<Stage> stage_;

    Ptr<Shape> background_;
    Ptr<Bitmap> image_;
    Ptr<Shape> shade_;
    Ptr<Bitmap> upperImage_;
    Ptr<Container> holder_;
    Ptr<Container> border_;
    /// Top left, top right, bottom left, bottom right.
    std::vector<Ptr<Container>> handles_;
};

}  // namespace photo
