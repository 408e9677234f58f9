// The names that the program's entry takes over from the layers below it.
#pragma once

#include "core/prelude.h"

namespace app {
using namespace platform;
}
