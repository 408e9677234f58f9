// The names that the account services take over from the layers below.
#pragma once

#include "i18n/prelude.h"

namespace account {
using namespace i18n;
}
