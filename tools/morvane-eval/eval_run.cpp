#include "tools/morvane-eval/eval_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <ostream>
#include <thread>

#include "engine/board.h"
#include "engine/first_move.h"
#include "engine/search.h"
#include "engine/strong/board_bridge.h"
#include "engine/strong/strong_player.h"
#include "practice/game.h"

namespace morvane::eval {

namespace {

constexpr int kMaxDecisionsPerGame = 2000;

double ThreadCpuMs() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
#else
  return static_cast<double>(std::clock()) * 1e3 / CLOCKS_PER_SEC;
#endif
}

double WallMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The board as the screen reader hands it over: cards bottom first, a marker seen on a top card
// only. Press points only need to tell the cards apart.
Board ReaderBoard(const practice::Game& game) {
  Board board;
  board.piles.resize(practice::kPileCount);
  for (int p = 0; p < practice::kPileCount; ++p) {
    const practice::CardPile& cards = game.PileAt(p);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const practice::PlayingCard& card = cards[i];
      const bool top = i + 1 == cards.size();
      board.piles[static_cast<std::size_t>(p)].push_back(
          Card(100 + 88 * p, 200 + 20 * static_cast<int32_t>(i), practice::RankChar(card.rank),
               practice::SuitChar(card.suit),
               card.marked && card.rank == practice::kAceRank && top ? 1 : 0));
    }
  }
  return board;
}

int MarkedOnBoard(const practice::Game& game) {
  int marked = 0;
  for (const practice::CardPile& pile : game.Piles()) {
    for (const practice::PlayingCard& card : pile) marked += card.marked ? 1 : 0;
  }
  return marked;
}

// The cards still to be dealt, next first.
std::vector<strong::CardCode> RemainingStock(const std::vector<practice::PlayingCard>& deal,
                                             int stockLeft) {
  std::vector<strong::CardCode> stock;
  for (std::size_t i = deal.size() - static_cast<std::size_t>(stockLeft); i < deal.size(); ++i) {
    stock.push_back(strong::MakeCard(deal[i].rank, static_cast<int>(deal[i].suit),
                                     deal[i].marked && deal[i].rank == practice::kAceRank));
  }
  return stock;
}

enum class Outcome { kPlayed, kNone, kIllegal };

// Plays the first move of `path` (a deal when it names none and the deal control shows).
Outcome PlayPath(practice::Game& game, const Board& board, const std::vector<int32_t>& path) {
  const FirstMove move = ReadFirstMove(board, path);
  switch (move.kind) {
    case FirstMoveKind::kNone:
      if (!game.CanDeal()) return Outcome::kNone;
      return game.Deal() ? Outcome::kPlayed : Outcome::kIllegal;
    case FirstMoveKind::kDiscard:
      return game.Discard(move.source) ? Outcome::kPlayed : Outcome::kIllegal;
    case FirstMoveKind::kMoveToEmpty:
    case FirstMoveKind::kMarkedMove:
      return game.Move(move.source, move.destination) ? Outcome::kPlayed : Outcome::kIllegal;
    case FirstMoveKind::kBonusRemoval:
      return game.RemoveWithBonus(move.source) ? Outcome::kPlayed : Outcome::kIllegal;
  }
  return Outcome::kIllegal;
}

}  // namespace

void WinRateInterval(int wins, int games, double& low, double& high) {
  if (games <= 0) {
    low = high = 0.0;
    return;
  }
  const double z = 1.959963984540054;
  const double n = games;
  const double p = wins / n;
  const double denominator = 1.0 + z * z / n;
  const double centre = (p + z * z / (2.0 * n)) / denominator;
  const double half = z * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n)) / denominator;
  low = 100.0 * std::max(0.0, centre - half);
  high = 100.0 * std::min(1.0, centre + half);
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * values.size()));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

namespace {

// Games [first, first + count) of the run, on the calling thread with a player of its own.
EvalSummary RunGames(const EvalOptions& options, int first, int count, std::atomic<int>& gamesDone,
                     std::atomic<int>& winsDone, std::ostream* progress,
                     std::mutex& progressMutex) {
  EvalSummary summary;
  const std::atomic<uint8_t> noAbort{0};
  strong::StrongPlayer player(options.strong);
  player.SetThreadClock(&ThreadCpuMs);
  if (!options.logWeighed.empty()) player.LogWeighing(&summary.weighed);
  for (int k = first; k < first + count; ++k) {
    practice::Game game(options.seed + static_cast<uint64_t>(k));
    const std::vector<practice::PlayingCard> deal =
        options.knowsStock ? practice::MakeDeal(options.seed + static_cast<uint64_t>(k))
                           : std::vector<practice::PlayingCard>{};
    bool firstDecision = true;
    for (int d = 0; d < kMaxDecisionsPerGame && !game.IsOver(); ++d) {
      const Board board = ReaderBoard(game);
      const bool dealShows = game.CanDeal();
      const int32_t bonusCount = dealShows ? 0 : game.Bonuses();

      const double cpuStart = ThreadCpuMs() + player.Stats().helperCpuMs;
      const double wallStart = WallMs();
      std::vector<int32_t> path;
      if (options.engine == EngineKind::kClassic) {
        path = SearchBestPath(board, bonusCount, dealShows, noAbort).path;
      } else if (auto reading = strong::ReadingFromBoard(board, dealShows, bonusCount)) {
        player.Observe(*reading);
        if (options.knowsStock) player.SetKnownStock(RemainingStock(deal, game.StockLeft()));
        if (firstDecision && !player.Memory().WatchedFromStart()) ++summary.joinedMidway;
        const strong::StrongDecision decision = player.Decide(&noAbort);
        if (!decision.none) {
          path = strong::PathForMove(player.Memory().CurrentPosition(), decision.move);
        }
      }
      // The deciding thread's CPU time and that of the pool's other threads for this decision.
      summary.decisionCpuMs.push_back(ThreadCpuMs() + player.Stats().helperCpuMs - cpuStart);
      summary.decisionWallMs.push_back(WallMs() - wallStart);
      firstDecision = false;

      const int markedBefore = MarkedOnBoard(game);
      const int bonusesBefore = game.Bonuses();
      const int stockBefore = game.StockLeft();
      const Outcome outcome = PlayPath(game, board, path);
      if (game.StockLeft() == stockBefore && MarkedOnBoard(game) < markedBefore) {
        ++(game.Bonuses() > bonusesBefore ? summary.markersEarning : summary.markersWasted);
      }
      if (outcome == Outcome::kIllegal) ++summary.illegal;
      if (outcome != Outcome::kPlayed) break;
    }
    if (!game.IsOver()) ++summary.stuck;
    if (game.IsWon()) {
      ++summary.wins;
    } else {
      int left = 0;
      for (const practice::CardPile& pile : game.Piles()) left += static_cast<int>(pile.size());
      ++summary.lossesByCardsLeft[static_cast<std::size_t>(std::min(left, 52))];
      summary.bonusesHeldAtLoss += game.Bonuses();
      if (MarkedOnBoard(game) > 0) ++summary.lossesWithSpareMarker;
    }
    ++summary.games;
    summary.wonByGame.push_back(game.IsWon() ? 1 : 0);
    const int done = gamesDone.fetch_add(1) + 1;
    const int won = winsDone.fetch_add(game.IsWon() ? 1 : 0) + (game.IsWon() ? 1 : 0);
    if (progress != nullptr && (done % 100 == 0 || done == options.games)) {
      const std::lock_guard<std::mutex> lock(progressMutex);
      *progress << "games=" << done << " wins=" << won << '\n' << std::flush;
    }
  }
  summary.weighedDecisions = player.Stats().weighedDecisions;
  summary.cutDecisions = player.Stats().cutDecisions;
  summary.switchedDecisions = player.Stats().switchedDecisions;
  summary.stockOrders = player.Stats().stockOrders;
  return summary;
}

}  // namespace

EvalSummary RunEvaluation(const EvalOptions& options, std::ostream* progress) {
  // Each game starts from a fresh deal and the player recognises it as new, so splitting the games
  // into contiguous shares played side by side gives the same games as one share.
  const int jobs = std::clamp(options.jobs, 1, options.games);
  std::atomic<int> gamesDone{0};
  std::atomic<int> winsDone{0};
  std::mutex progressMutex;
  std::vector<EvalSummary> shares(static_cast<std::size_t>(jobs));
  std::vector<std::thread> threads;
  int first = 0;
  for (int j = 0; j < jobs; ++j) {
    const int count = options.games / jobs + (j < options.games % jobs ? 1 : 0);
    threads.emplace_back([&, j, first, count] {
      shares[static_cast<std::size_t>(j)] =
          RunGames(options, first, count, gamesDone, winsDone, progress, progressMutex);
    });
    first += count;
  }
  for (std::thread& thread : threads) thread.join();
  EvalSummary total;
  for (const EvalSummary& share : shares) {
    total.games += share.games;
    total.wins += share.wins;
    total.stuck += share.stuck;
    total.illegal += share.illegal;
    total.joinedMidway += share.joinedMidway;
    for (strong::WeighedCandidate weighed : share.weighed) {
      weighed.decision += total.weighedDecisions;  // numbered across the shares
      total.weighed.push_back(weighed);
    }
    total.weighedDecisions += share.weighedDecisions;
    total.cutDecisions += share.cutDecisions;
    total.switchedDecisions += share.switchedDecisions;
    total.stockOrders += share.stockOrders;
    for (std::size_t i = 0; i < total.lossesByCardsLeft.size(); ++i) {
      total.lossesByCardsLeft[i] += share.lossesByCardsLeft[i];
    }
    total.bonusesHeldAtLoss += share.bonusesHeldAtLoss;
    total.markersEarning += share.markersEarning;
    total.markersWasted += share.markersWasted;
    total.lossesWithSpareMarker += share.lossesWithSpareMarker;
    total.wonByGame.insert(total.wonByGame.end(), share.wonByGame.begin(), share.wonByGame.end());
    total.decisionCpuMs.insert(total.decisionCpuMs.end(), share.decisionCpuMs.begin(),
                               share.decisionCpuMs.end());
    total.decisionWallMs.insert(total.decisionWallMs.end(), share.decisionWallMs.begin(),
                                share.decisionWallMs.end());
  }
  return total;
}

}  // namespace morvane::eval
