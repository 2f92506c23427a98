#include "engine/strong/position.h"

#include <algorithm>

namespace morvane::strong {

bool Position::Won() const {
  if (stockLeft > 0) return false;
  for (int p = 0; p < kPiles; ++p) {
    if (size[p] != 1 || RankOf(cards[p][0]) != kAceRank) return false;
  }
  return true;
}

uint64_t Position::Hash() const {
  // FNV-1a over the piles (with a separator each), the bonuses and the stock count.
  uint64_t hash = 1469598103934665603ULL;
  auto mix = [&hash](uint8_t byte) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  };
  for (int p = 0; p < kPiles; ++p) {
    for (int i = 0; i < size[p]; ++i) mix(cards[p][i]);
    mix(0xFF);
  }
  mix(static_cast<uint8_t>(bonuses));
  mix(static_cast<uint8_t>(stockLeft));
  return hash ^ (hash >> 29);
}

bool operator==(const Position& a, const Position& b) {
  if (a.size != b.size || a.bonuses != b.bonuses || a.stockLeft != b.stockLeft) return false;
  for (int p = 0; p < kPiles; ++p) {
    if (!std::equal(a.cards[p].begin(), a.cards[p].begin() + a.size[p], b.cards[p].begin())) {
      return false;
    }
  }
  return true;
}

bool CanDiscard(const Position& position, int pile) {
  if (position.Empty(pile)) return false;
  const CardCode card = position.Top(pile);
  for (int other = 0; other < kPiles; ++other) {
    if (other == pile || position.Empty(other)) continue;
    const CardCode top = position.Top(other);
    if (SuitOf(top) == SuitOf(card) && RankOf(top) > RankOf(card)) return true;
  }
  return false;
}

bool CanMove(const Position& position, int from, int to) {
  if (from == to || position.Empty(from)) return false;
  if (IsMarked(position.Top(from))) return true;
  return position.Empty(to) && position.size[from] >= 2;
}

bool CanRemoveWithBonus(const Position& position, int pile) {
  return position.bonuses > 0 && position.stockLeft == 0 && !position.Empty(pile) &&
         RankOf(position.Top(pile)) != kAceRank;
}

bool IsLegal(const Position& position, const StrongMove& move) {
  const bool pileOk = move.from >= 0 && move.from < kPiles;
  switch (move.kind) {
    case MoveKind::kDeal:
      return position.stockLeft > 0;
    case MoveKind::kDiscard:
      return pileOk && CanDiscard(position, move.from);
    case MoveKind::kBonusRemoval:
      return pileOk && CanRemoveWithBonus(position, move.from);
    case MoveKind::kMove:
      return pileOk && move.to >= 0 && move.to < kPiles && CanMove(position, move.from, move.to);
  }
  return false;
}

int ListMoves(const Position& position, MoveBuffer& moves) {
  int count = 0;
  for (int p = 0; p < kPiles; ++p) {
    if (CanDiscard(position, p)) moves[count++] = {MoveKind::kDiscard, int8_t(p), -1};
  }
  for (int from = 0; from < kPiles; ++from) {
    for (int to = 0; to < kPiles; ++to) {
      if (CanMove(position, from, to)) moves[count++] = {MoveKind::kMove, int8_t(from), int8_t(to)};
    }
  }
  for (int p = 0; p < kPiles; ++p) {
    if (CanRemoveWithBonus(position, p)) moves[count++] = {MoveKind::kBonusRemoval, int8_t(p), -1};
  }
  return count;
}

void Apply(Position& position, const StrongMove& move) {
  switch (move.kind) {
    case MoveKind::kDiscard:
      position.Pop(move.from);
      break;
    case MoveKind::kBonusRemoval:
      position.Pop(move.from);
      --position.bonuses;
      break;
    case MoveKind::kMove: {
      const bool fromTall = position.size[move.from] >= 2;
      const CardCode card = position.Pop(move.from);
      if (IsMarked(card) && position.Empty(move.to) && fromTall) {
        position.bonuses = static_cast<int8_t>(std::min(position.bonuses + 1, kMaxBonuses));
      }
      position.Push(move.to, Unmarked(card));
      break;
    }
    case MoveKind::kDeal:
      break;
  }
}

void DealFrom(Position& position, const CardCode* nextCards) {
  for (int p = 0; p < kPiles && position.stockLeft > 0; ++p) {
    position.stockCards &= ~(uint64_t{1} << CardIndex(*nextCards));
    position.Push(p, *nextCards++);
    --position.stockLeft;
  }
}

}  // namespace morvane::strong
