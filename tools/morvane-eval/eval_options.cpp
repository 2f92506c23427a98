#include "tools/morvane-eval/eval_options.h"
#include "engine/strong/strong_player.h"

#include <charconv>
#include <limits>
#include <sstream>

namespace morvane::eval {

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T min, T max, T& value) {
  T parsed{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, parsed);
  if (result.ec != std::errc{} || result.ptr != end || parsed < min || parsed > max) return false;
  value = parsed;
  return true;
}

bool ParseWeights(const std::string& text, strong::StretchWeights& weights) {
  std::istringstream in(text);
  std::string item;
  std::size_t count = 0;
  while (std::getline(in, item, ',')) {
    if (count >= strong::kStretchTerms.size()) return false;
    try {
      std::size_t used = 0;
      weights.*strong::kStretchTerms[count] = std::stod(item, &used);
      if (used != item.size()) return false;
    } catch (const std::exception&) {
      return false;
    }
    ++count;
  }
  return count >= 7;
}

}  // namespace

std::string EvalUsage() {
  return "usage: morvane-eval [--engine classic|strong] [--games N] [--seed S] [--quiet]\n"
         "                    [--samples N] [--candidates K] [--plan-only] [--weights W1,..,W17]\n"
         "Plays practice deals headless through an engine's decisions, each decision given what\n"
         "the screen reader hands over. Game k of seed S is the deal of morvane-sim --seed S game\n"
         "k (seed S + k - 1). Decision times: CPU time of the deciding thread and of the strong\n"
         "engine's pool (decision-ms), and the wall time (wall-ms).\n"
         "  --engine E      classic (default) or strong\n"
         "  --games N       games to play (default 100)\n"
         "  --seed S        seed of the first game (default 1)\n"
         "  --quiet         no progress lines on stderr\n"
         "  --jobs N        play N shares of the games side by side (same games, same results)\n"
         "  --threads N     strong: threads of one decision (default: the machine's cores; the\n"
         "                  same answers for any number)\n"
         "  --samples N     strong: sampled stock orders per decision\n"
         "  --candidates K  strong: positions to deal from weighed by sampling\n"
         "  --plan-only     strong: no sampling, planning and exact solve only\n"
         "  --margin N      strong: sampled wins needed beyond the planner's choice to switch\n"
         "  --last-candidates N  strong: positions weighed before the last deal\n"
         "  --late-stock N, --late-candidates K, --late-samples S, --late-margin M\n"
         "                  strong: decisions with N or fewer cards in the stock (not the last\n"
         "                  deal) weigh K positions on S orders with margin M (0: off)\n"
         "  --last-arrangements N  strong: positions keeping the same cards weighed side by\n"
         "                  side before the last deal\n"
         "  --plan-classes N  strong: N of the weighed positions are the best of different plans\n"
         "                  (bonuses, marked Aces, empty piles; default 6, 0: by score alone)\n"
         "  --playout-stretch N  strong: positions a play-out's stretch may list\n"
         "  --knows-stock   strong: the player is told the stock order (an upper bound)\n"
         "  --diagnose      print where the games were lost\n"
         "  --outcomes      print each game's result in order (1 won, 0 lost), one line\n"
         "  --log-weighed F strong: write every position weighed by sampling (before a deal but\n"
         "                  the last) to F: decision, wins, samples, then its score terms\n"
         "  --decision-nodes N, --playout-nodes N\n"
         "                  strong: positions all play-outs of a decision, and one play-out's\n"
         "                  exact solve, may visit\n"
         "  --weights ...   strong: card,empty pile,Ace at bottom,buried under Ace,bonus,marked "
         "Ace,\n"
         "                  covering a higher card of its suit[,high card,top rank[,\n"
         "                  empty pile per Ace to come,card with no higher one of its suit to\n"
         "                  come,top card likewise,card per deal to come[,same-suit pair\n"
         "                  in a pile,empty pile per deal to come,bonus per deal to come,\n"
         "                  marked Ace per deal to come]]]\n";
}

std::optional<EvalOptions> ParseEvalOptions(const std::vector<std::string>& args,
                                            std::string& error) {
  EvalOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takesValue =
        arg == "--engine" || arg == "--games" || arg == "--seed" || arg == "--samples" ||
        arg == "--candidates" || arg == "--weights" || arg == "--margin" ||
        arg == "--decision-nodes" || arg == "--playout-nodes" || arg == "--jobs" ||
        arg == "--threads" || arg == "--last-arrangements" || arg == "--playout-stretch" ||
        arg == "--last-candidates" || arg == "--plan-classes" || arg == "--log-weighed" ||
        arg == "--late-stock" || arg == "--late-candidates" || arg == "--late-samples" ||
        arg == "--late-margin";
    if (takesValue && i + 1 >= args.size()) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    if (arg == "--engine") {
      const std::string& value = args[++i];
      if (value == "classic") {
        options.engine = EngineKind::kClassic;
      } else if (value == "strong") {
        options.engine = EngineKind::kStrong;
      } else {
        error = "--engine takes classic or strong, not '" + value + "'";
        return std::nullopt;
      }
    } else if (arg == "--games") {
      if (!ParseNumber(args[++i], 1, 10'000'000, options.games)) {
        error = "--games takes a whole number from 1 to 10000000";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      // The seeds of the later games must not wrap around.
      if (!ParseNumber<uint64_t>(args[++i], 0, std::numeric_limits<uint64_t>::max() / 2,
                                 options.seed)) {
        error = "--seed takes a whole number";
        return std::nullopt;
      }
    } else if (arg == "--samples") {
      if (!ParseNumber(args[++i], 1, 100'000, options.strong.samples)) {
        error = "--samples takes a whole number from 1 to 100000";
        return std::nullopt;
      }
    } else if (arg == "--candidates") {
      if (!ParseNumber(args[++i], 1, 1000, options.strong.candidates)) {
        error = "--candidates takes a whole number from 1 to 1000";
        return std::nullopt;
      }
    } else if (arg == "--last-candidates") {
      if (!ParseNumber(args[++i], 1, 1000, options.strong.lastDealCandidates)) {
        error = "--last-candidates takes a whole number from 1 to 1000";
        return std::nullopt;
      }
    } else if (arg == "--late-stock" || arg == "--late-margin") {
      int& value = arg == "--late-stock" ? options.strong.lateStock : options.strong.lateMargin;
      if (!ParseNumber(args[++i], 0, 100'000, value)) {
        error = arg + " takes a whole number from 0 to 100000";
        return std::nullopt;
      }
    } else if (arg == "--late-candidates" || arg == "--late-samples") {
      int& value =
          arg == "--late-candidates" ? options.strong.lateCandidates : options.strong.lateSamples;
      if (!ParseNumber(args[++i], 1, 100'000, value)) {
        error = arg + " takes a whole number from 1 to 100000";
        return std::nullopt;
      }
    } else if (arg == "--last-arrangements") {
      if (!ParseNumber(args[++i], 1, 64, options.strong.lastDealArrangements)) {
        error = "--last-arrangements takes a whole number from 1 to 64";
        return std::nullopt;
      }
    } else if (arg == "--plan-classes") {
      if (!ParseNumber(args[++i], 0, 1000, options.strong.planClasses)) {
        error = "--plan-classes takes a whole number from 0 to 1000";
        return std::nullopt;
      }
    } else if (arg == "--log-weighed") {
      options.logWeighed = args[++i];
    } else if (arg == "--playout-stretch") {
      if (!ParseNumber<std::size_t>(args[++i], 1, 10'000'000,
                                    options.strong.playoutStretchPositions)) {
        error = "--playout-stretch takes a whole number from 1 to 10000000";
        return std::nullopt;
      }
    } else if (arg == "--margin") {
      if (!ParseNumber(args[++i], 0, 100000, options.strong.switchMargin)) {
        error = "--margin takes a whole number from 0 to 100000";
        return std::nullopt;
      }
    } else if (arg == "--knows-stock") {
      options.knowsStock = true;
    } else if (arg == "--outcomes") {
      options.outcomes = true;
    } else if (arg == "--diagnose") {
      options.diagnose = true;
    } else if (arg == "--threads") {
      if (!ParseNumber(args[++i], 1, 256, options.strong.threads)) {
        error = "--threads takes a whole number from 1 to 256";
        return std::nullopt;
      }
    } else if (arg == "--jobs") {
      if (!ParseNumber(args[++i], 1, 64, options.jobs)) {
        error = "--jobs takes a whole number from 1 to 64";
        return std::nullopt;
      }
    } else if (arg == "--decision-nodes" || arg == "--playout-nodes") {
      uint64_t& limit =
          arg == "--decision-nodes" ? options.strong.decisionNodes : options.strong.playoutNodes;
      if (!ParseNumber<uint64_t>(args[++i], 1, uint64_t{1} << 40, limit)) {
        error = arg + " takes a whole number from 1";
        return std::nullopt;
      }
    } else if (arg == "--weights") {
      if (!ParseWeights(args[++i], options.strong.weights)) {
        error = "--weights takes seven to seventeen numbers separated by commas";
        return std::nullopt;
      }
    } else if (arg == "--plan-only") {
      options.strong.sampling = false;
    } else if (arg == "--quiet") {
      options.progress = false;
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace morvane::eval
