#include "engine/strong/planner.h"

#include <algorithm>
#include <array>
#include <bit>

namespace morvane::strong {

namespace {

bool Aborted(const std::atomic<uint8_t>* abort) {
  return abort != nullptr && abort->load(std::memory_order_acquire) != 0;
}

std::size_t SlotOf(uint64_t hash, std::size_t mask) {
  return static_cast<std::size_t>(hash * 0x9E3779B97F4A7C15ULL >> 17) & mask;
}

// The terms that weigh a position against the stock's known cards.
double KnownStockTerms(const Position& position, const StretchWeights& weights) {
  // Highest rank of each suit still to come (0: none), and the Aces among them.
  std::array<int, 4> highestToCome{};
  int acesToCome = 0;
  for (int suit = 0; suit < 4; ++suit) {
    const auto ranks = static_cast<uint32_t>(position.stockCards >> (suit * 13)) & 0x1FFFu;
    if (ranks != 0) highestToCome[suit] = 1 + std::bit_width(ranks);  // bit 0 is rank 2
    acesToCome += (ranks >> 12) & 1u;
  }
  double score = -weights.cardPerDealLeft * position.CardCount() * ((position.stockLeft + 3) / 4);
  for (int p = 0; p < kPiles; ++p) {
    const int size = position.size[p];
    if (size == 0) {
      score += weights.emptyPerAceToCome * acesToCome / position.stockLeft;
      continue;
    }
    for (int i = 0; i < size; ++i) {
      const CardCode card = position.cards[p][i];
      if (RankOf(card) == kAceRank || RankOf(card) < highestToCome[SuitOf(card)]) continue;
      score -= weights.noHigherToCome;
      if (i + 1 == size) score -= weights.topNoHigherToCome;
    }
  }
  return score;
}

}  // namespace

double StretchScore(const Position& position, const StretchWeights& weights) {
  double score = -weights.card * position.CardCount() + weights.bonus * position.bonuses;
  int marked = 0;
  for (int p = 0; p < kPiles; ++p) {
    const int size = position.size[p];
    if (size == 0) {
      score += weights.emptyPile;
      continue;
    }
    if (RankOf(position.cards[p][0]) == kAceRank) score += weights.aceAtBottom;
    const int topRank = RankOf(position.cards[p][size - 1]);
    if (topRank != kAceRank) score += weights.topRank * (topRank - 2) / 12.0;
    for (int i = 0; i < size; ++i) {
      const int rank = RankOf(position.cards[p][i]);
      if (rank != kAceRank) score += weights.highCard * (rank - 2) / 12.0;
    }
    uint8_t highestBelow[4] = {0, 0, 0, 0};
    highestBelow[SuitOf(position.cards[p][0])] = static_cast<uint8_t>(RankOf(position.cards[p][0]));
    for (int i = 1; i < size; ++i) {
      const CardCode card = position.cards[p][i];
      uint8_t& highest = highestBelow[SuitOf(card)];
      if (highest > RankOf(card)) score -= weights.coveredHigher;
      highest = std::max<uint8_t>(highest, static_cast<uint8_t>(RankOf(card)));
      if (RankOf(card) == kAceRank) score -= weights.buriedUnderAce * i;
      if (IsMarked(card)) ++marked;
    }
    if (IsMarked(position.cards[p][0])) ++marked;
  }
  score += weights.markedAce * std::min(marked, kMaxBonuses - position.bonuses);
  if (weights.sameSuitPair != 0.0) {
    for (int p = 0; p < kPiles; ++p) {
      std::array<int, 4> perSuit{};
      for (int i = 0; i < position.size[p]; ++i) {
        score -= weights.sameSuitPair * perSuit[SuitOf(position.cards[p][i])]++;
      }
    }
  }
  if (weights.emptyPerDealLeft != 0.0 || weights.bonusPerDealLeft != 0.0 ||
      weights.markedPerDealLeft != 0.0) {
    int empty = 0;
    for (int p = 0; p < kPiles; ++p) empty += position.Empty(p) ? 1 : 0;
    const int dealsLeft = (position.stockLeft + kPiles - 1) / kPiles;
    score += dealsLeft *
             (weights.emptyPerDealLeft * empty + weights.bonusPerDealLeft * position.bonuses +
              weights.markedPerDealLeft * std::min(marked, kMaxBonuses - position.bonuses));
  }
  // The stock terms walk every card: skipped when they weigh nothing (the default).
  if (weights.WeighKnownStock() && position.StockCardsKnown()) {
    score += KnownStockTerms(position, weights);
  }
  return score;
}

void HashSet::Clear(std::size_t expected) {
  std::size_t capacity = 64;
  while (capacity < expected * 2) capacity *= 2;
  if (slots_.size() != capacity) {
    slots_.assign(capacity, 0);
  } else {
    std::fill(slots_.begin(), slots_.end(), 0);
  }
  used_ = 0;
}

bool HashSet::Insert(uint64_t hash) {
  if (hash == 0) hash = 1;  // 0 marks a free slot
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = SlotOf(hash, mask);; slot = (slot + 1) & mask) {
    if (slots_[slot] == hash) return false;
    if (slots_[slot] == 0) {
      slots_[slot] = hash;
      ++used_;
      return true;
    }
  }
}

void HashSet::Grow() {
  std::vector<uint64_t> old = std::move(slots_);
  slots_.assign(std::max<std::size_t>(old.size() * 2, 64), 0);
  used_ = 0;
  for (uint64_t hash : old) {
    if (hash != 0) Insert(hash);
  }
}

const std::vector<Reached>& StretchSearch::Run(const Position& start, std::size_t maxPositions,
                                               const std::atomic<uint8_t>* abort) {
  nodes_.clear();
  seen_.Clear(64);
  nodes_.push_back(Reached{start, -1, StrongMove{}});
  seen_.Insert(start.Hash());
  MoveBuffer moves;
  for (std::size_t next = 0; next < nodes_.size(); ++next) {
    if (nodes_.size() >= maxPositions || Aborted(abort)) break;
    const int count = ListMoves(nodes_[next].position, moves);
    for (int m = 0; m < count; ++m) {
      Position child = nodes_[next].position;
      Apply(child, moves[m]);
      if (!seen_.Insert(child.Hash())) continue;
      nodes_.push_back(Reached{child, static_cast<int32_t>(next), moves[m]});
    }
  }
  return nodes_;
}

std::vector<StrongMove> StretchSearch::PathTo(int32_t index) const {
  std::vector<StrongMove> path;
  for (int32_t i = index; i > 0; i = nodes_[static_cast<std::size_t>(i)].parent) {
    path.push_back(nodes_[static_cast<std::size_t>(i)].move);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

int32_t StretchSearch::Best(const StretchWeights& weights) const {
  int32_t best = 0;
  double bestScore = 0.0;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const double score = StretchScore(nodes_[i].position, weights);
    if (i == 0 || score > bestScore) {
      best = static_cast<int32_t>(i);
      bestScore = score;
    }
  }
  return best;
}

void EndgameSolver::Clear() {
  if (table_.empty() || used_ > 0) table_.assign(std::size_t{1} << 12, Entry{});
  used_ = 0;
  totalNodes_ = 0;
}

bool EndgameSolver::Lookup(uint64_t hash, int& value) const {
  const std::size_t mask = table_.size() - 1;
  for (std::size_t slot = SlotOf(hash, mask);; slot = (slot + 1) & mask) {
    const Entry& entry = table_[slot];
    if (entry.value < 0) return false;
    if (entry.hash == hash) {
      value = entry.value;
      return true;
    }
  }
}

void EndgameSolver::Store(uint64_t hash, int value) {
  if ((used_ + 1) * 2 > table_.size()) {
    std::vector<Entry> old = std::move(table_);
    table_.assign(old.size() * 2, Entry{});
    used_ = 0;
    for (const Entry& entry : old) {
      if (entry.value >= 0) Store(entry.hash, entry.value);
    }
  }
  const std::size_t mask = table_.size() - 1;
  for (std::size_t slot = SlotOf(hash, mask);; slot = (slot + 1) & mask) {
    Entry& entry = table_[slot];
    if (entry.value < 0) {
      entry = Entry{hash, static_cast<int8_t>(value)};
      ++used_;
      return;
    }
    if (entry.hash == hash) return;
  }
}

int EndgameSolver::Solve(const Position& position) {
  if (position.Won()) return 0;
  const uint64_t hash = position.Hash();
  int value = 0;
  if (Lookup(hash, value)) return value;
  value = position.CardCount();
  ++totalNodes_;
  if (++nodes_ > nodeLimit_ || ((nodes_ & 1023) == 0 && Aborted(abort_))) {
    cut_ = true;
    return value;
  }
  MoveBuffer moves;
  const int count = ListMoves(position, moves);
  for (int m = 0; m < count && value > 0; ++m) {
    Position child = position;
    Apply(child, moves[m]);
    value = std::min(value, Solve(child));
  }
  if (!cut_) Store(hash, value);
  return value;
}

int EndgameSolver::Value(const Position& position, const std::atomic<uint8_t>* abort,
                         uint64_t nodeLimit) {
  if (table_.empty()) Clear();
  abort_ = abort;
  nodes_ = 0;
  nodeLimit_ = nodeLimit;
  cut_ = false;
  const int value = Solve(position);
  if (cut_) {
    const uint64_t spent = totalNodes_;
    Clear();
    totalNodes_ = spent;
  }
  abort_ = nullptr;
  return value;
}

StrongMove EndgameSolver::BestMove(const Position& position, const std::atomic<uint8_t>* abort,
                                   uint64_t nodeLimit) {
  Clear();
  abort_ = abort;
  nodes_ = 0;
  nodeLimit_ = nodeLimit;
  cut_ = false;
  MoveBuffer moves;
  const int count = ListMoves(position, moves);
  StrongMove best;  // a deal-kind move: none
  int bestValue = kDeckSize + 1;
  for (int m = 0; m < count; ++m) {
    Position child = position;
    Apply(child, moves[m]);
    const int value = Solve(child);
    if (value < bestValue) {
      best = moves[m];
      bestValue = value;
    }
  }
  abort_ = nullptr;
  return best;
}

}  // namespace morvane::strong
