// Paints a branch of the display tree. Private to this folder.
#pragma once

#include "platform/display/node.h"

namespace platform {

class Renderer {
public:
    /// Where and how a node's own coordinates land on the painter's device.
    struct View {
        QTransform toDevice;
        QRect clip;
        double opacity = 1;
    };

    explicit Renderer(QPainter& painter, bool silhouette = false);

    /// Paints the node and its descendants, leaving out its own position, opacity, mask and glow.
    void paintContent(Node& node, View view);

private:
    void paintChild(Node& node, const View& parentView);
    void paintThroughLayer(Node& node, const View& view, const View& parentView);

    QPainter& painter_;
    bool silhouette_;
};

}  // namespace platform
