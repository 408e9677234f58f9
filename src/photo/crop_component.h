// The crop tool: a picture shown small enough to handle, with the frame that chooses a part of it.
#pragma once

#include <QImage>

#include "photo/prelude.h"
#include "platform/display/container.h"

namespace photo {

class CropResizeControll;

/// Builds itself on its first arrival on the stage. The control's `Event::CHANGE` bubbles up through it.
class CropComponent : public Container {
public:
    /// The frame's minimum, which also gives its aspect.
    static constexpr int FRAME_MIN_WIDTH = 106, FRAME_MIN_HEIGHT = 80;
    /// The largest tool that is at home in the crop dialog.
    static constexpr QSize ROOM{580, 274};

    /// The picture's shorter side is brought to the maximum, or to the minimum when the other side would
    /// fall short of its own. A picture whose tool would then outgrow `room` is fitted into it whole.
    CropComponent(QImage picture, int minWidth, int minHeight, int maxWidth, int maxHeight,
                  QSize room = ROOM);

    /// A region of `source`, scaled, in a new picture of `size` whose origin falls on `offset`; nothing in
    /// the client asks for it. Throws without a source.
    static QImage drawRegion(Node* source, QSize size = {550, 400}, QPointF offset = {}, double scale = 1);
    /// The same for a picture, into a new transparent one.
    static QImage copyRegion(const QImage& source, QSize size = {550, 400}, QPointF offset = {},
                             double scale = 1);

    /// Null before the arrival and after `destroy`.
    const Ptr<CropResizeControll>& control() const { return control_; }
    void destroy();

protected:
    void init() override;

private:
    void build();

    QImage source_;
    QSize min_;
    QSize max_;
    QSize room_;
    Ptr<CropResizeControll> control_;
};

}  // namespace photo
