#include "engine/strong/strong_player.h"

#include <algorithm>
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

}  // namespace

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
  const bool stockKnown = memory_.WatchedFromStart() &&
                          static_cast<int>(memory_.UnseenCards().size()) >= position.stockLeft;
  if (settings_.sampling && stockKnown && nodes.size() > 1) {
    std::vector<int32_t> order(nodes.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> scores(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      scores[i] = StretchScore(nodes[i].position, settings_.weights);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&scores](int32_t a, int32_t b) { return scores[a] > scores[b]; });
    order.resize(
        std::min<std::size_t>(order.size(), static_cast<std::size_t>(settings_.candidates)));
    if (order.size() > 1) {
      bool aborted = false;
      abort_ = abort;
      chosen = ChooseBySampling(position, order, abort, aborted);
      abort_ = nullptr;
      if (aborted) return decision;
    }
  }
  RememberPlan(chosen);
  decision.move = planMoves_.front();
  return decision;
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
                                       const std::vector<int32_t>& candidates,
                                       const std::atomic<uint8_t>* abort, bool& aborted) {
  SampleRandom random(settings_.seed ^ position.Hash());
  const std::vector<CardCode> unseen = memory_.UnseenCards();
  std::vector<Position> starts;
  starts.reserve(candidates.size());
  for (int32_t node : candidates) {
    starts.push_back(stretch_.Nodes()[static_cast<std::size_t>(node)].position);
  }
  std::vector<int> wins(candidates.size(), 0);
  solver_.Clear();
  playoutWork_ = 0;
  for (int s = 0; s < settings_.samples; ++s) {
    const std::vector<CardCode> stock = SampleStock(unseen, position.stockLeft, random);
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      if (Aborted(abort)) {
        aborted = true;
        return candidates.front();
      }
      if (PlayOut(starts[c], stock)) ++wins[c];
    }
    if (solver_.NodesSinceClear() + playoutWork_ > settings_.decisionNodes) break;
  }
  std::size_t best = 0;
  for (std::size_t c = 1; c < candidates.size(); ++c) {
    if (wins[c] > wins[best]) best = c;
  }
  return candidates[best];
}

bool StrongPlayer::PlayOut(Position position, const std::vector<CardCode>& stock) {
  const int total = static_cast<int>(stock.size());
  while (true) {
    DealFrom(position, stock.data() + (total - position.stockLeft));
    if (position.stockLeft == 0) {
      return solver_.Value(position, abort_, settings_.playoutNodes) == 0;
    }
    playoutWork_ +=
        playoutStretch_.Run(position, settings_.playoutStretchPositions, nullptr).size();
    const int32_t best = playoutStretch_.Best(settings_.weights);
    position = playoutStretch_.Nodes()[static_cast<std::size_t>(best)].position;
  }
}

}  // namespace morvane::strong
