// The names that the application core takes over from the layers below it.
#pragma once

namespace platform {}

namespace core {
using namespace platform;
}
