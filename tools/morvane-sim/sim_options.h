// The command line of morvane-sim.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvane {

struct SimOptions {
  int32_t games = 20;
  uint64_t seed = 1;
  std::string picturesDir;  // empty: no pictures
  bool quiet = false;
  // Run the engine's search on its own worker thread, as the product does, instead of within
  // the engine poll. Virtual time then depends on how fast the machine searches.
  bool realThreads = false;
  // The site overlay comes before every this-many-th next game (0: never).
  int32_t overlayEvery = 5;
  // Play with the strong engine (as the --strong launch option does) instead of the classic one.
  bool strongEngine = false;
};

// The largest number of games one run may ask for.
constexpr int32_t kMaxGames = 1000000;

extern const char* const kSimUsage;

// Parses the arguments after the program name. False with a message in `error` when they are not
// valid; `help` is set when usage was asked for.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options, bool& help,
                     std::string& error);

}  // namespace morvane
