// A picture of fixed size shown inside rounded corners, which a caller can draw into.
#pragma once

#include <QImage>
#include <QTransform>

#include "photo/prelude.h"
#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/shape.h"

namespace photo {

/// Starts white. It takes its rounded corners on the stage, and lets go of its picture when it leaves the
/// stage: a window serves one showing.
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
    /// Draws over what the picture holds, smoothly, and shows the result.
    void drawImage(const QImage& source, const QTransform& transform);

    void destroy();

protected:
    void init() override;
    void stagePresenceChanged(bool present) override;

private:
    void arrive();
    void leave();

    int width_;
    int height_;
    bool arrived_ = false;
    bool left_ = false;
    QImage picture_;
    Ptr<Bitmap> bitmap_;
    Ptr<Shape> mask_;
};

}  // namespace photo
