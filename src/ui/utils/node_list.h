// The nodes that a group operation handles, from the first to the last.
#pragma once

#include <vector>

#include "platform/display/node.h"
#include "ui/prelude.h"

namespace ui {

using NodeList = std::vector<Ptr<Node>>;

}  // namespace ui
