// The names that the media layer takes over from the layers below.
#pragma once

#include "account/prelude.h"

namespace video {
using namespace account;
}
