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
  strong::StrongSettings strong;  // --samples, --candidates, --plan-only, --weights
};

std::string EvalUsage();
// Nothing, with `error` set, when the command line is wrong.
std::optional<EvalOptions> ParseEvalOptions(const std::vector<std::string>& args,
                                            std::string& error);

}  // namespace morvane::eval
