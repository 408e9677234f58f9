// The names that the screens take over from the layers below.
#pragma once

#include "i18n/prelude.h"

namespace screens {
using namespace i18n;
}
