#include "engine/strong/strong_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <numeric>

namespace morvane::strong {

namespace {

bool Aborted(const std::atomic<uint8_t>* abort) {
  return abort != nullptr && abort->load(std::memory_order_acquire) != 0;
}

// splitmix64: small, fast and the same everywhere.
class SampleRandom {
 public:
  explicit SampleRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }

 private:
  uint64_t state_;
};

// A stock order consistent with what was seen: `count` of the unseen cards in random order,
// every unseen Ace marked at even odds.
std::vector<CardCode> SampleStock(std::vector<CardCode> unseen, int count, SampleRandom& random) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    const std::size_t j = i + random.Below(unseen.size() - i);
    std::swap(unseen[i], unseen[j]);
  }
  unseen.resize(static_cast<std::size_t>(count));
  for (CardCode& card : unseen) {
    if (RankOf(card) == kAceRank && (random.Next() & 1) != 0) card |= kMarkedBit;
  }
  return unseen;
}

// What a position keeps: its cards, its bonuses and its marked Aces, wherever they lie.
uint64_t CardGroup(const Position& position) {
  uint64_t group = static_cast<uint64_t>(position.bonuses) << 52;
  int marked = 0;
  for (int p = 0; p < kPiles; ++p) {
    for (int i = 0; i < position.size[p]; ++i) {
      group |= uint64_t{1} << CardIndex(position.cards[p][i]);
      marked += IsMarked(position.cards[p][i]) ? 1 : 0;
    }
  }
  return group | static_cast<uint64_t>(marked) << 55;
}

// What a position keeps for the deals to come, coarsely: its bonuses, its marked Aces and its
// empty piles.
uint64_t PlanClass(const Position& position) {
  int marked = 0;
  int empty = 0;
  for (int p = 0; p < kPiles; ++p) {
    empty += position.Empty(p) ? 1 : 0;
    for (int i = 0; i < position.size[p]; ++i) marked += IsMarked(position.cards[p][i]) ? 1 : 0;
  }
  return static_cast<uint64_t>(position.bonuses) | static_cast<uint64_t>(marked) << 8 |
         static_cast<uint64_t>(empty) << 16;
}

// Every order of the four last cards, with every marking of the Aces among them.
std::vector<std::vector<CardCode>> EveryLastDeal(std::vector<CardCode> cards) {
  std::sort(cards.begin(), cards.end());
  std::vector<int> aces;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (RankOf(cards[i]) == kAceRank) aces.push_back(static_cast<int>(i));
  }
  std::vector<std::vector<CardCode>> deals;
  for (unsigned marks = 0; marks < (1u << aces.size()); ++marks) {
    std::vector<CardCode> marked = cards;
    for (std::size_t a = 0; a < aces.size(); ++a) {
      if ((marks >> a) & 1u) marked[static_cast<std::size_t>(aces[a])] |= kMarkedBit;
    }
    std::sort(marked.begin(), marked.end());
    do {
      deals.push_back(marked);
    } while (std::next_permutation(marked.begin(), marked.end()));
  }
  return deals;
}

// The work limit is set for `samples` orders; a decision weighing more grows with its number.
uint64_t ScaledWorkLimit(const StrongSettings& settings, int samples) {
  if (samples == settings.samples) return settings.decisionNodes;
  const double scaled =
      static_cast<double>(settings.decisionNodes) * samples / std::max(1, settings.samples);
  return scaled >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(scaled);
}

// Stock orders a unit of play-outs deals: one unit is the smallest share of a decision's work a
// thread takes on, and the work limit is checked between units.
constexpr int kOrdersPerUnit = 4;

int PoolThreads(const StrongSettings& settings) {
  return settings.threads > 0 ? settings.threads : WorkPool::MachineThreads();
}

// The tally of one unit of play-outs.
struct UnitTally {
  std::vector<int> wins;
  std::vector<int> cardsLeft;
  int orders = 0;
  uint64_t work = 0;   // solver and stretch positions
  double cpuMs = 0.0;  // on a thread other than the deciding one
  bool done = false;
};

}  // namespace

StrongPlayer::StrongPlayer(StrongSettings settings)
    : settings_(settings), pool_(PoolThreads(settings)) {
  scratch_.resize(static_cast<std::size_t>(pool_.Threads()));
}

void StrongPlayer::SetSettings(const StrongSettings& settings) {
  settings_ = settings;
  planPositions_.clear();
  planMoves_.clear();
  pool_.SetThreads(PoolThreads(settings));
  scratch_.resize(static_cast<std::size_t>(pool_.Threads()));
}

void StrongPlayer::Reset() {
  memory_.Reset();
  planPositions_.clear();
  planMoves_.clear();
}

void StrongPlayer::Observe(const BoardReading& reading) {
  const int before = memory_.ReadingsThisGame();
  memory_.Observe(reading);
  if (memory_.ReadingsThisGame() <= before) {
    planPositions_.clear();
    planMoves_.clear();
  }
}

StrongDecision StrongPlayer::Decide(const std::atomic<uint8_t>* abort) {
  StrongDecision decision;
  if (!memory_.HasReading()) {
    decision.none = true;
    return decision;
  }
  const Position position = memory_.CurrentPosition();
  if (position.stockLeft == 0) {
    planPositions_.clear();
    planMoves_.clear();
    decision.move = solver_.BestMove(position, abort, settings_.endgameNodes);
    decision.none = decision.move.kind == MoveKind::kDeal;
  } else {
    decision = DecideWithStock(position, abort);
  }
  decision.aborted = Aborted(abort);
  return decision;
}

StrongDecision StrongPlayer::DecideWithStock(const Position& position,
                                             const std::atomic<uint8_t>* abort) {
  StrongDecision decision;
  for (std::size_t i = 0; i < planPositions_.size(); ++i) {
    if (planPositions_[i] == position) {
      decision.move = planMoves_[i];
      return decision;
    }
  }
  const std::vector<Reached>& nodes = stretch_.Run(position, settings_.maxStretchPositions, abort);
  if (Aborted(abort)) return decision;

  int32_t chosen = stretch_.Best(settings_.weights);
  const bool told = static_cast<int>(knownStock_.size()) == position.stockLeft;
  const bool stockKnown =
      told || (memory_.WatchedFromStart() &&
               static_cast<int>(memory_.UnseenCards().size()) >= position.stockLeft);
  if (settings_.sampling && stockKnown && nodes.size() > 1) {
    std::vector<int32_t> order(nodes.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> scores(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      scores[i] = StretchScore(nodes[i].position, settings_.weights);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&scores](int32_t a, int32_t b) { return scores[a] > scores[b]; });
    // Positions that keep the same cards (and bonuses and markers) differ only in where those
    // cards lie; the best-scored of each such group stands for it, so that the positions weighed
    // differ in what they give up. Before the last deal, weighed exactly, several may.
    const bool lastDeal = position.stockLeft == kPiles;
    const bool late = !lastDeal && position.stockLeft <= settings_.lateStock;
    const int arrangements = lastDeal ? settings_.lastDealArrangements : 1;
    std::vector<uint64_t> groups;
    std::vector<int> groupCounts;
    std::vector<int32_t> distinct;
    for (int32_t node : order) {
      const uint64_t group = CardGroup(nodes[static_cast<std::size_t>(node)].position);
      const auto known = std::find(groups.begin(), groups.end(), group);
      if (known != groups.end()) {
        int& count = groupCounts[static_cast<std::size_t>(known - groups.begin())];
        if (count >= arrangements) continue;
        ++count;
      } else {
        groups.push_back(group);
        groupCounts.push_back(1);
      }
      distinct.push_back(node);
    }
    order = std::move(distinct);
    const int wanted = lastDeal ? settings_.lastDealCandidates
                       : late   ? settings_.lateCandidates
                                : settings_.candidates;
    if (settings_.planClasses > 0 && !lastDeal) {
      order = ByPlanClass(order, static_cast<std::size_t>(wanted));
    }
    order.resize(std::min<std::size_t>(order.size(), static_cast<std::size_t>(wanted)));
    if (order.size() > 1) {
      bool aborted = false;
      abort_ = abort;
      const int samples = late ? settings_.lateSamples : settings_.samples;
      const int margin = late ? settings_.lateMargin : settings_.switchMargin;
      chosen = ChooseBySampling(position, order, samples, margin, abort, aborted);
      abort_ = nullptr;
      if (aborted) return decision;
    }
  }
  RememberPlan(chosen);
  decision.move = planMoves_.front();
  return decision;
}

std::vector<int32_t> StrongPlayer::ByPlanClass(const std::vector<int32_t>& ranked,
                                               std::size_t wanted) const {
  // The first of each plan met in score order is that plan's best; plans rank by it.
  std::vector<int32_t> picked;
  std::vector<uint64_t> classes;
  std::vector<char> taken(ranked.size(), 0);
  const std::size_t classCount = std::min(wanted, static_cast<std::size_t>(settings_.planClasses));
  for (std::size_t i = 0; i < ranked.size() && picked.size() < classCount; ++i) {
    const uint64_t key = PlanClass(stretch_.Nodes()[static_cast<std::size_t>(ranked[i])].position);
    if (std::find(classes.begin(), classes.end(), key) != classes.end()) continue;
    classes.push_back(key);
    picked.push_back(ranked[i]);
    taken[i] = 1;
  }
  for (std::size_t i = 0; i < ranked.size() && picked.size() < wanted; ++i) {
    if (taken[i] == 0) picked.push_back(ranked[i]);
  }
  return picked;
}

void StrongPlayer::RememberPlan(int32_t node) {
  planPositions_.clear();
  planMoves_.clear();
  const std::vector<Reached>& nodes = stretch_.Nodes();
  for (const StrongMove& move : stretch_.PathTo(node)) {
    planPositions_.push_back(planPositions_.empty() ? nodes.front().position
                                                    : planPositions_.back());
    if (planPositions_.size() > 1) Apply(planPositions_.back(), planMoves_.back());
    planMoves_.push_back(move);
  }
  // The stretch ends with the deal, from the position it leads to.
  planPositions_.push_back(nodes[static_cast<std::size_t>(node)].position);
  planMoves_.push_back(StrongMove{});
}

int32_t StrongPlayer::ChooseBySampling(const Position& position,
                                       const std::vector<int32_t>& candidates, int samples,
                                       int margin, const std::atomic<uint8_t>* abort,
                                       bool& aborted) {
  const std::vector<CardCode> unseen = memory_.UnseenCards();
  std::vector<Position> starts;
  starts.reserve(candidates.size());
  for (int32_t node : candidates) {
    starts.push_back(stretch_.Nodes()[static_cast<std::size_t>(node)].position);
  }
  // Before the last deal every order of the last cards (and every marking of their Aces) is
  // weighed, equally likely all, one order to a unit; before an earlier one, a sample of stock
  // orders, each unit dealing its own from a seed of its own.
  std::vector<std::vector<CardCode>> lastDeals;
  const bool told = static_cast<int>(knownStock_.size()) == position.stockLeft;
  if (told) {
    lastDeals.push_back(knownStock_);
  } else if (position.stockLeft == kPiles && static_cast<int>(unseen.size()) == kPiles) {
    lastDeals = EveryLastDeal(unseen);
  }
  const bool sampled = lastDeals.empty();
  const int stocks = sampled ? samples : static_cast<int>(lastDeals.size());
  const int perUnit = sampled ? kOrdersPerUnit : 1;
  const int units = (stocks + perUnit - 1) / perUnit;
  const uint64_t workLimit = ScaledWorkLimit(settings_, samples);
  const uint64_t seed = settings_.seed ^ position.Hash();

  // Units finish in any order; once those finished from the first on have passed the work limit,
  // the later ones are not needed (they would not be counted) and are skipped.
  std::vector<UnitTally> tallies(static_cast<std::size_t>(units));
  std::mutex progressMutex;
  int firstUnfinished = 0;
  uint64_t workFinished = 0;
  std::atomic<bool> enough{false};
  auto playUnit = [&](int unit, int slot) {
    if (enough.load(std::memory_order_relaxed) || Aborted(abort)) return;
    const double cpuStart = slot != 0 && threadClock_ != nullptr ? threadClock_() : 0.0;
    PlayOutScratch& scratch = scratch_[static_cast<std::size_t>(slot)];
    UnitTally& tally = tallies[static_cast<std::size_t>(unit)];
    tally.wins.assign(candidates.size(), 0);
    tally.cardsLeft.assign(candidates.size(), 0);
    scratch.solver.Clear();
    scratch.work = 0;
    SampleRandom random(seed ^ (0x9E3779B97F4A7C15ULL * static_cast<uint64_t>(unit + 1)));
    const int first = unit * perUnit;
    const int end = std::min(stocks, first + perUnit);
    for (int s = first; s < end; ++s) {
      const std::vector<CardCode> stock = sampled ? SampleStock(unseen, position.stockLeft, random)
                                                  : lastDeals[static_cast<std::size_t>(s)];
      for (std::size_t c = 0; c < candidates.size(); ++c) {
        if (Aborted(abort)) return;
        const int left = PlayOut(scratch, starts[c], stock);
        if (left == 0) ++tally.wins[c];
        tally.cardsLeft[c] += left;
      }
      ++tally.orders;
    }
    tally.work = scratch.solver.NodesSinceClear() + scratch.work;
    if (slot != 0 && threadClock_ != nullptr) tally.cpuMs = threadClock_() - cpuStart;
    const std::lock_guard<std::mutex> lock(progressMutex);
    tally.done = true;
    while (firstUnfinished < units && tallies[static_cast<std::size_t>(firstUnfinished)].done) {
      workFinished += tallies[static_cast<std::size_t>(firstUnfinished)].work;
      ++firstUnfinished;
    }
    if (workFinished > workLimit) enough.store(true, std::memory_order_relaxed);
  };
  abort_ = abort;
  pool_.Run(units, playUnit);
  abort_ = nullptr;
  if (Aborted(abort)) {
    aborted = true;
    return candidates.front();
  }

  // The units in their order, up to the one that passes the work limit.
  std::vector<int> wins(candidates.size(), 0);
  std::vector<int> cardsLeft(candidates.size(), 0);  // breaks ties between equal win counts
  ++stats_.weighedDecisions;
  int played = 0;
  uint64_t work = 0;
  for (const UnitTally& tally : tallies) stats_.helperCpuMs += tally.cpuMs;
  for (int unit = 0; unit < units; ++unit) {
    const UnitTally& tally = tallies[static_cast<std::size_t>(unit)];
    if (!tally.done) break;  // skipped: an earlier unit passed the limit
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      wins[c] += tally.wins[c];
      cardsLeft[c] += tally.cardsLeft[c];
    }
    played += tally.orders;
    work += tally.work;
    if (work > workLimit) {
      if (unit + 1 < units) ++stats_.cutDecisions;
      break;
    }
  }
  stats_.stockOrders += static_cast<uint64_t>(played);
  if (weighLog_ != nullptr && sampled) {
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      weighLog_->push_back({starts[c], stats_.weighedDecisions, wins[c], played});
    }
  }
  // Sampled win counts are noisy: the planner's own choice (the first candidate) stands unless
  // another wins clearly more often. Weighing every last deal is exact: no margin then.
  const int needed = sampled ? margin : 0;
  auto better = [&](std::size_t a, std::size_t b) {
    return wins[a] > wins[b] || (wins[a] == wins[b] && cardsLeft[a] < cardsLeft[b]);
  };
  std::size_t best = 0;
  for (std::size_t c = 1; c < candidates.size(); ++c) {
    if (wins[c] >= wins[0] + needed && better(c, best)) best = c;
  }
  if (best != 0 && sampled) ++stats_.switchedDecisions;
  return candidates[best];
}

int StrongPlayer::PlayOut(PlayOutScratch& scratch, Position position,
                          const std::vector<CardCode>& stock) const {
  const int total = static_cast<int>(stock.size());
  while (true) {
    DealFrom(position, stock.data() + (total - position.stockLeft));
    if (position.stockLeft == 0) {
      return scratch.solver.Value(position, abort_, settings_.playoutNodes);
    }
    scratch.work +=
        scratch.stretch.Run(position, settings_.playoutStretchPositions, nullptr).size();
    const int32_t best = scratch.stretch.Best(settings_.weights);
    position = scratch.stretch.Nodes()[static_cast<std::size_t>(best)].position;
  }
}

}  // namespace morvane::strong
