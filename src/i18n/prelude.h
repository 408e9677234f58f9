// The names that the text lookup takes over from the layers below.
#pragma once

#include "core/prelude.h"

namespace i18n {
using namespace core;
}
