#include "engine/tick_clock.h"

#include <chrono>

namespace morvane {

namespace {
TickSource& InstalledSource() {
  static TickSource source = &SteadyTickCount;
  return source;
}
}  // namespace

uint32_t SteadyTickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

uint32_t TickCount() {
  return InstalledSource()();
}

void SetTickSource(TickSource source) {
  InstalledSource() = source != nullptr ? source : &SteadyTickCount;
}

}  // namespace morvane
