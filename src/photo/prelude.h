// The names that the photo dialogs take over from the layers below.
#pragma once

#include "account/prelude.h"

namespace photo {
using namespace account;
}
