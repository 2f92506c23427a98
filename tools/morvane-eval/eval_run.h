// The evaluation run: practice deals played through an engine's decisions.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "engine/strong/strong_player.h"
#include "tools/morvane-eval/eval_options.h"

namespace morvane::eval {

struct EvalSummary {
  int games = 0;
  int wins = 0;
  int stuck = 0;                   // games left with a move but no answer
  int illegal = 0;                 // answers the game refused
  int joinedMidway = 0;            // strong: games whose start the memory did not recognise
  uint64_t weighedDecisions = 0;   // strong: decisions that played candidates out
  uint64_t cutDecisions = 0;       // strong: of those, ended early by the work limit
  uint64_t switchedDecisions = 0;  // strong: sampled ones that left the planner's choice
  uint64_t stockOrders = 0;        // strong: stock orders played out
  // Where games are lost (--diagnose).
  std::vector<int> lossesByCardsLeft = std::vector<int>(53, 0);
  int bonusesHeldAtLoss = 0;      // bonuses still held when a lost game ended
  int markersEarning = 0;         // marked Aces moved that earned a bonus
  int markersWasted = 0;          // marked Aces moved that earned none
  int lossesWithSpareMarker = 0;  // lost games ending with a marked Ace on the board
  std::vector<strong::WeighedCandidate> weighed;  // strong, with a --log-weighed file
  std::vector<char> wonByGame;  // per game in order: 1 won, 0 lost (paired comparisons)
  std::vector<double> decisionCpuMs;
  std::vector<double> decisionWallMs;
};

EvalSummary RunEvaluation(const EvalOptions& options, std::ostream* progress);

// The Wilson score interval at 95 %, in percent.
void WinRateInterval(int wins, int games, double& low, double& high);
// Nearest-rank percentile of unsorted values (0 when empty).
double Percentile(std::vector<double> values, double fraction);

}  // namespace morvane::eval
