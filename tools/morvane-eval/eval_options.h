// Command line of morvane-eval.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/strong/strong_player.h"

namespace morvane::eval {

enum class EngineKind { kClassic, kStrong };

struct EvalOptions {
  EngineKind engine = EngineKind::kClassic;
  int games = 100;
  uint64_t seed = 1;
  bool progress = true;
  int jobs = 1;             // games played side by side, each on a thread of its own
  std::string logWeighed;   // strong: file for every weighed position's score terms and wins
  bool knowsStock = false;  // strong: told the stock order (measures the gap to that player)
  bool diagnose = false;    // print where games are lost
  bool outcomes = false;    // print each game's result (1 won, 0 lost) in one line
  strong::StrongSettings
      strong;  // --threads, --samples, --candidates, --plan-only, --weights, --*-nodes
};

std::string EvalUsage();
// Nothing, with `error` set, when the command line is wrong.
std::optional<EvalOptions> ParseEvalOptions(const std::vector<std::string>& args,
                                            std::string& error);

}  // namespace morvane::eval
