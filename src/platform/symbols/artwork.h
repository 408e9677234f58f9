// The node that shows a symbol's drawing, rasterized at the size at which it is seen. Private to this folder.
#pragma once

#include "platform/display/node.h"
#include "platform/symbols/drawing.h"

namespace platform {

class Artwork : public Node {
public:
    Artwork(std::shared_ptr<const Drawing> drawing, const QMarginsF& fixed);
    ~Artwork() override;

    bool stretches() const { return !fixed_.isNull(); }
    QSizeF size() const { return size_; }
    /// The origin keeps its relative place, so a centred drawing stays centred.
    void resize(QSizeF size);

    int frameCount() const { return drawing_->frameCount(); }
    /// From 0.
    int frame() const { return frame_; }
    void setFrame(int frame) { setProperty(frame_, frame); }

protected:
    QRectF contentBounds() const override;
    void paint(QPainter& painter) const override;
    void stagePresenceChanged(bool present) override;

private:
    struct Raster {
        QImage picture;
        int frame = 0;
        QSizeF scale;
    };

    /// Whether the node would show if its branch were in view: nothing above it hides it or scrolls it away.
    bool couldBeSeen() const;
    /// The picture for `scale` device pixels a unit, made if the one at hand does not fit.
    const QImage& pictureAt(QSizeF scale, Drawing::Use use = Drawing::Use::Shared) const;
    void paintDirectly(QPainter& painter) const;

    std::shared_ptr<const Drawing> drawing_;
    QMarginsF fixed_;
    QSizeF size_;
    int frame_ = 0;
    mutable Raster raster_;
};

}  // namespace platform
