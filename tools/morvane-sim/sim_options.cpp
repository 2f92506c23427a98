#include "tools/morvane-sim/sim_options.h"

#include <charconv>
#include <limits>

namespace morvane {

const char* const kSimUsage =
    "usage: morvane-sim [--games N] [--seed S] [--save-pictures DIR] [--quiet]\n"
    "                   [--overlay-every K] [--threads] [--engine classic|strong]\n"
    "  --games N           games to play (1..1000000, default 20)\n"
    "  --seed S            seed of the first game; game k is dealt with S + k - 1 (default 1)\n"
    "  --save-pictures DIR save the page and the board display as BMP files at the end of\n"
    "                      every game (game-NNNNN.bmp, board-NNNNN.bmp)\n"
    "  --quiet             no line per game and no progress; the summary only\n"
    "  --overlay-every K   the site overlay comes before every K-th next game (0: never; "
    "default 5)\n"
    "  --threads           search on the engine's worker thread (virtual time then follows the\n"
    "                      machine's speed while a search runs)\n"
    "  --engine E          classic (default) or strong: the engine that plays\n"
    "Exit status: 0 all games played and counted alike, 1 a game got stuck or the counts\n"
    "disagree, 2 invalid command line.\n";

namespace {

template <typename Number>
bool ParseNumber(const std::string& text, Number low, Number high, Number& out) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty() || value < low || value > high) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options, bool& help,
                     std::string& error) {
  help = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
      return true;
    }
    if (arg == "--quiet") {
      options.quiet = true;
      continue;
    }
    if (arg == "--threads") {
      options.realThreads = true;
      continue;
    }
    const bool takesValue = arg == "--games" || arg == "--seed" || arg == "--save-pictures" ||
                            arg == "--overlay-every" || arg == "--engine";
    if (!takesValue) {
      error = "unknown option '" + arg + "'";
      return false;
    }
    if (i + 1 >= args.size()) {
      error = "option " + arg + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    bool ok = true;
    if (arg == "--games") {
      ok = ParseNumber<int32_t>(value, 1, kMaxGames, options.games);
    } else if (arg == "--seed") {
      // Seeds of the later games must not wrap around.
      ok = ParseNumber<uint64_t>(value, 0, std::numeric_limits<uint64_t>::max() - kMaxGames,
                                 options.seed);
    } else if (arg == "--engine") {
      ok = value == "classic" || value == "strong";
      options.strongEngine = value == "strong";
    } else if (arg == "--overlay-every") {
      ok = ParseNumber<int32_t>(value, 0, kMaxGames, options.overlayEvery);
    } else {
      ok = !value.empty();
      options.picturesDir = value;
    }
    if (!ok) {
      error = "invalid value '" + value + "' for " + arg;
      return false;
    }
  }
  return true;
}

}  // namespace morvane
