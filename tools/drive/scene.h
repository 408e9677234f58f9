// What can be seen of a stage at one moment.
#pragma once

#include <vector>

#include "drive/prelude.h"
#include "platform/base/value.h"
#include "platform/display/stage.h"

namespace drive {

/// A node of which something shows. Transparent nodes count, because the pointer reaches them.
struct Sighting {
    Ptr<Node> node;
    /// What is left of it by scroll rectangles, masks and the stage's edges, in stage coordinates.
    QRectF area;
    /// How many of the sightings that follow lie inside this one.
    size_t descendants = 0;
};

/// The visible nodes in tree order, beginning with the stage.
std::vector<Sighting> look(const Ptr<Stage>& stage);

/// The text that a user reads in the node itself, so never a password; none unless it is a text field.
std::optional<QString> shownText(const Ptr<Node>& node);

/// The names on the way down to the node, for messages.
QString pathOf(const Node& node);

/// The node and all below it, hidden ones too, with names, classes, bounds on the stage and texts.
Value describeTree(const Ptr<Node>& node);

}  // namespace drive
