// One headless run of auto-play: a simulated desktop with a browser showing the practice game,
// the screen reader and the engine playing it game after game in virtual time, the games counted
// from what is read and checked against the practice game's own counts.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "tools/morvane-sim/sim_options.h"

namespace morvane {

struct SimRunResult {
  bool ok = false;
  std::string failure;  // why the run failed; empty when it did not
  int32_t games = 0;    // counted from the reads
  int32_t wins = 0;
  int32_t sessionGames = 0;  // the practice game's own counts
  int32_t sessionWins = 0;
  uint64_t virtualMs = 0;
};

// The simulated desktop's size.
constexpr int32_t kSimDesktopWidth = 1280;
constexpr int32_t kSimDesktopHeight = 1024;
// A run fails when nothing read changes for this long (virtual time),
constexpr uint64_t kStuckAfterMs = 120000;
// or when one game lasts longer than this.
constexpr uint64_t kLongestGameMs = 1800000;

// Plays the games. One line per game goes to `out`, progress to `progress` (both unless quiet).
// Uses and resets the program-wide state of the reader, the engine and the play flags.
SimRunResult RunSimulation(const SimOptions& options, std::ostream& out, std::ostream& progress);

}  // namespace morvane
