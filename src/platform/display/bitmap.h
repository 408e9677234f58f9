// A node that shows a picture.
#pragma once

#include <QImage>

#include "platform/display/node.h"

namespace platform {

/// Pictures share their pixels until one is written to, so many bitmaps can show the same one cheaply.
class Bitmap : public Node {
public:
    explicit Bitmap(QImage image = {}, bool smoothing = true);

    const QImage& image() const { return image_; }
    void setImage(QImage image);
    void setSmoothing(bool smoothing) { setProperty(smoothing_, smoothing); }

protected:
    QRectF contentBounds() const override { return image_.rect(); }
    void paint(QPainter& painter) const override;

private:
    QImage image_;
    bool smoothing_;
};

}  // namespace platform
