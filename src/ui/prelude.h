// The names that the toolkit takes over from the platform.
#pragma once

namespace platform {}

namespace ui {
using namespace platform;
}
