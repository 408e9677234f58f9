// Finds the node under a point. Private to this folder.
#pragma once

#include "platform/display/node.h"

namespace platform {

class HitTest {
public:
    struct Result {
        /// Something of the branch lies under the point.
        bool covered = false;
        /// The node that takes the pointer there; null when the branch leaves it to others.
        Node* target = nullptr;
    };

    /// `point` is in the node's own coordinates.
    static Result at(Node& node, QPointF point);
};

}  // namespace platform
