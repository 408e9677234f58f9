/*
 * Listens to one picture source at a time: attaching drops the former subscription before making
 * the new one, and each picture is stored before the repaint that draws it.
 */
#include "platform/media/video_surface.h"

#include <QPainter>

namespace platform {

void VideoSurface::attach(const Ptr<PictureSource>& source) {
    if (const auto former = std::exchange(source_, source).lock())
        former->off(this);
    if (source)
        source->on(PictureSource::PICTURE, this, [this, from = source.get()] { show(from->picture()); });
}

void VideoSurface::show(QImage picture) {
    picture_ = std::move(picture);
    repaint();
}

void VideoSurface::paint(QPainter& painter) const {
    if (!picture_.isNull())
        painter.drawImage(contentBounds(), picture_);
}

}  // namespace platform
