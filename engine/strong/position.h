// The strong engine's own compact position of the four-pile solitaire and its rules: what a player
// may do, as the practice game allows it. Cards are one byte: rank 2..14 (Ace high) in the low
// nibble, suit 0..3 in the next two bits, and the bonus marker in the top bit.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace morvane::strong {

constexpr int kPiles = 4;
constexpr int kMaxBonuses = 3;
constexpr int kAceRank = 14;
constexpr int kDeckSize = 52;
constexpr int kMaxPileCards = kDeckSize;

using CardCode = uint8_t;
constexpr CardCode kMarkedBit = 0x80;

constexpr CardCode MakeCard(int rank, int suit, bool marked = false) {
  return static_cast<CardCode>(rank | (suit << 4) | (marked ? kMarkedBit : 0));
}
constexpr int RankOf(CardCode card) {
  return card & 0x0F;
}
constexpr int SuitOf(CardCode card) {
  return (card >> 4) & 0x03;
}
constexpr bool IsMarked(CardCode card) {
  return (card & kMarkedBit) != 0;
}
constexpr CardCode Unmarked(CardCode card) {
  return static_cast<CardCode>(card & ~kMarkedBit);
}
// 0..51, the same for a card with or without its marker.
constexpr int CardIndex(CardCode card) {
  return SuitOf(card) * 13 + RankOf(card) - 2;
}
constexpr CardCode CardAt(int index) {
  return MakeCard(index % 13 + 2, index / 13);
}

enum class MoveKind : uint8_t { kDiscard, kMove, kBonusRemoval, kDeal };

struct StrongMove {
  MoveKind kind = MoveKind::kDeal;
  int8_t from = -1;  // pile whose top card leaves (all but a deal)
  int8_t to = -1;    // pile that receives it (a move only)
  friend bool operator==(const StrongMove&, const StrongMove&) = default;
};

struct Position {
  std::array<std::array<CardCode, kMaxPileCards>, kPiles> cards{};
  std::array<uint8_t, kPiles> size{};
  int8_t bonuses = 0;
  int8_t stockLeft = 0;  // cards still to be dealt
  // The stock's cards (bit CardIndex each), not their order, when they are known: a player who
  // watched the game from its start knows them. Dealing clears the dealt cards' bits. Not part of
  // the position's identity (hash, equality): every position of one game at one stock count holds
  // the same ones.
  uint64_t stockCards = 0;

  bool Empty(int pile) const { return size[pile] == 0; }
  CardCode Top(int pile) const { return cards[pile][size[pile] - 1]; }
  void Push(int pile, CardCode card) { cards[pile][size[pile]++] = card; }
  CardCode Pop(int pile) { return cards[pile][--size[pile]]; }
  int CardCount() const { return size[0] + size[1] + size[2] + size[3]; }
  // The stock's cards are known (and some remain).
  bool StockCardsKnown() const { return stockLeft > 0 && std::popcount(stockCards) == stockLeft; }
  // Stock used up and the four Aces alone, one per pile.
  bool Won() const;
  uint64_t Hash() const;
  friend bool operator==(const Position& a, const Position& b);
};

bool CanDiscard(const Position& position, int pile);
bool CanMove(const Position& position, int from, int to);
bool CanRemoveWithBonus(const Position& position, int pile);
bool IsLegal(const Position& position, const StrongMove& move);

// Every legal move but the deal. 4 discards + 12 moves + 4 bonus removals at most.
using MoveBuffer = std::array<StrongMove, 20>;
int ListMoves(const Position& position, MoveBuffer& moves);

// Applies a legal move other than the deal.
void Apply(Position& position, const StrongMove& move);
// Deals the next cards from `stock` (dealing order, `stockLeft` of them still to come counted from
// the end of the dealt ones): one onto each pile while cards remain.
void DealFrom(Position& position, const CardCode* nextCards);

}  // namespace morvane::strong
