// The names that the screens take over from the layers below.
#pragma once

#include "photo/prelude.h"

namespace screens {
using namespace photo;
}
