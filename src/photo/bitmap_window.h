// A picture of fixed size shown inside rounded corners, which a caller can draw into.
#pragma once

#include <QImage>
#include <QTransform>

#include "photo/detailed_picture.h"
#include "photo/prelude.h"
#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/shape.h"

namespace photo {

/// Starts white. It takes its rounded corners on the stage, and lets go of its picture when it leaves the
/// stage: a window serves one showing. Where the stage enlarges it, it shows its picture drawn once more at
/// the device's pixels, while `image` keeps one pixel a unit.
class BitmapWindow : public Container {
public:
    static constexpr double CORNER_RADIUS = 10;

    BitmapWindow(int width, int height);

    /// The size given at construction, whatever the picture.
    double width() const override { return width_; }
    double height() const override { return height_; }

    /// Null once the window has left the stage.
    const QImage& image() const { return picture_; }
    void setImage(QImage picture);
    /// Draws over what the picture holds, smoothly, and shows the result. `detail`, the same source at more
    /// pixels in units of the source's pixels, is drawn in its place into what the window shows.
    void drawImage(const QImage& source, const QTransform& transform, const DetailedPicture& detail = {});

    void destroy();

protected:
    void init() override;
    void stagePresenceChanged(bool present) override;

private:
    void arrive();
    void leave();
    void show();

    int width_;
    int height_;
    bool arrived_ = false;
    bool left_ = false;
    QImage picture_;
    /// What shows in place of the picture where the stage enlarges the window; null where the picture
    /// itself shows.
    DetailedPicture shown_;
    Ptr<Bitmap> bitmap_;
    Ptr<Shape> mask_;
};

}  // namespace photo
