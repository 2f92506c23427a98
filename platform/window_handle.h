// An opaque window identifier as the platform port hands it out. 0 is "no window".
#pragma once

#include <cstdint>

namespace morvane {

using WindowHandle = std::uintptr_t;
constexpr WindowHandle kNoWindow = 0;

}  // namespace morvane
