// The names that the application core takes over from the layers below it.
#pragma once

#include "ui/prelude.h"

namespace core {
using namespace ui;
}
