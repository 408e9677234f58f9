// The names that the screens take over from the layers below.
#pragma once

#include "account/prelude.h"

namespace screens {
using namespace account;
}
