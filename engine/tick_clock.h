// The millisecond tick count the engine times its deal reports with. It defaults to a monotonic
// clock; the application may route it to the platform's tick count, and tests to a clock they
// move by hand. Like the system's tick count it is 32 bits wide and wraps around: compare ticks
// by unsigned difference only.
#pragma once

#include <cstdint>

namespace morvane {

using TickSource = uint32_t (*)();

// Milliseconds of a monotonic clock, truncated to 32 bits.
uint32_t SteadyTickCount();

// The current tick from the installed source.
uint32_t TickCount();

// Installs a source; nullptr puts the monotonic clock back. Call on the dialog's thread.
void SetTickSource(TickSource source);

}  // namespace morvane
