// morvane-eval: measures an engine's play on practice deals, headless and without pixels.
//
//   morvane-eval [--engine classic|strong] [--games N] [--seed S] [--quiet]
//
// Every decision is given exactly what the screen reader would hand over (piles, a marker on a top
// card only, the bonus count read as 0 while the deal control shows). The last line reads
//   games=N wins=W win-rate=P% ci95=[L%,H%] decision-ms p50=A p99=B max=C
// with decision times measured as CPU time (the deciding thread's and the strong engine's pool's);
// the line before reads the decisions' wall times. Exit status 1 when an engine
// answered a move the game refused or left a game stuck, 2 on a bad command line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/strong/planner.h"
#include "support/program_info.h"
#include "tools/morvane-eval/eval_options.h"
#include "tools/morvane-eval/eval_run.h"

namespace {

// One line per weighed position: its decision, sampled wins and samples, then each score term
// alone (the score with that weight 1 and every other 0), in the order --weights takes them.
bool WriteWeighed(const std::string& path,
                  const std::vector<morvane::strong::WeighedCandidate>& weighed) {
  using morvane::strong::StretchWeights;
  StretchWeights none;
  for (double StretchWeights::*term : morvane::strong::kStretchTerms) none.*term = 0.0;
  std::ofstream out(path);
  for (const auto& candidate : weighed) {
    out << candidate.decision << ' ' << candidate.wins << ' ' << candidate.samples;
    for (double StretchWeights::*term : morvane::strong::kStretchTerms) {
      StretchWeights unit = none;
      unit.*term = 1.0;
      out << ' ' << morvane::strong::StretchScore(candidate.position, unit);
    }
    out << '\n';
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace morvane::eval;
  if (const auto answered = morvane::AnswerInfoOptions(argc, argv, "morvane-eval", EvalUsage())) {
    return *answered;
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = ParseEvalOptions(args, error);
  if (!options) {
    std::cerr << "morvane-eval: " << error << '\n' << EvalUsage();
    return 2;
  }
  const EvalSummary summary = RunEvaluation(*options, options->progress ? &std::cerr : nullptr);
  double low = 0.0;
  double high = 0.0;
  WinRateInterval(summary.wins, summary.games, low, high);
  const double rate = summary.games > 0 ? 100.0 * summary.wins / summary.games : 0.0;
  std::printf(
      "engine=%s decisions=%zu stuck=%d illegal=%d joined-midway=%d weighed=%llu "
      "cut=%llu switched=%llu stock-orders=%llu\n",
      options->engine == EngineKind::kStrong ? "strong" : "classic", summary.decisionCpuMs.size(),
      summary.stuck, summary.illegal, summary.joinedMidway,
      static_cast<unsigned long long>(summary.weighedDecisions),
      static_cast<unsigned long long>(summary.cutDecisions),
      static_cast<unsigned long long>(summary.switchedDecisions),
      static_cast<unsigned long long>(summary.stockOrders));
  if (options->diagnose) {
    std::printf("markers earning=%d wasted=%d; losses: bonuses held=%d with spare marker=%d\n",
                summary.markersEarning, summary.markersWasted, summary.bonusesHeldAtLoss,
                summary.lossesWithSpareMarker);
    std::printf("losses by cards left:");
    for (std::size_t i = 0; i < summary.lossesByCardsLeft.size(); ++i) {
      if (summary.lossesByCardsLeft[i] > 0) std::printf(" %zu:%d", i, summary.lossesByCardsLeft[i]);
    }
    std::printf("\n");
  }
  if (!options->logWeighed.empty() && !WriteWeighed(options->logWeighed, summary.weighed)) {
    std::cerr << "morvane-eval: cannot write " << options->logWeighed << '\n';
    return 2;
  }
  if (options->outcomes) {
    std::printf("outcomes=");
    for (const char won : summary.wonByGame) std::putchar(won != 0 ? '1' : '0');
    std::printf("\n");
  }
  std::printf("wall-ms p50=%.3f p99=%.3f max=%.3f\n", Percentile(summary.decisionWallMs, 0.5),
              Percentile(summary.decisionWallMs, 0.99), Percentile(summary.decisionWallMs, 1.0));
  std::printf(
      "games=%d wins=%d win-rate=%.1f%% ci95=[%.1f%%,%.1f%%] decision-ms p50=%.3f "
      "p99=%.3f max=%.3f\n",
      summary.games, summary.wins, rate, low, high, Percentile(summary.decisionCpuMs, 0.5),
      Percentile(summary.decisionCpuMs, 0.99), Percentile(summary.decisionCpuMs, 1.0));
  return summary.illegal > 0 || summary.stuck > 0 ? 1 : 0;
}
