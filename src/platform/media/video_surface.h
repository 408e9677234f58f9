// A node that shows moving pictures, and what it takes them from.
#pragma once

#include <QImage>

#include "platform/display/node.h"

namespace platform {

/// A camera or a stream. It dispatches `PICTURE` for each new picture.
class PictureSource : public EventDispatcher {
public:
    static constexpr auto PICTURE = "picture";

    /// The latest picture; null before the first.
    const QImage& picture() const { return picture_; }

protected:
    void publish(QImage picture) {
        picture_ = std::move(picture);
        dispatch(PICTURE);
    }

private:
    QImage picture_;
};

/// Stretches each picture to its own size. The last one stays until the next comes or `clear` is called.
class VideoSurface : public Node {
public:
    explicit VideoSurface(QSize size) : size_(size) { setPointerEnabled(false); }

    /// Null detaches. The source is not held.
    void attach(const Ptr<PictureSource>& source);
    void clear() { show({}); }
    const QImage& picture() const { return picture_; }

protected:
    QRectF contentBounds() const override { return {{}, size_}; }
    void paint(QPainter& painter) const override;

private:
    void show(QImage picture);

    QSize size_;
    Weak<PictureSource> source_;
    QImage picture_;
};

}  // namespace platform
