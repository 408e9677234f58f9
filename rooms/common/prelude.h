// The names that the rooms take over from the client.
#pragma once

#include "screens/prelude.h"

namespace rooms {
using namespace screens;
}
