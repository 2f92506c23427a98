// The rules of the four-pile solitaire as a person plays it. Every operation checks its move and
// returns false, changing nothing, when the rules forbid it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "practice/deck.h"

namespace morvane::practice {

constexpr int kPileCount = 4;
constexpr int kMaxBonuses = 3;

using CardPile = std::vector<PlayingCard>;  // index 0 bottom, back() the top card

class Game {
 public:
  // Shuffles the deck for `seed` and deals one card onto each pile.
  explicit Game(uint64_t seed);
  // A game from a chosen position (tests): piles bottom first, stock in dealing order.
  Game(std::array<CardPile, kPileCount> piles, std::vector<PlayingCard> stock, int bonuses);

  uint64_t Seed() const { return seed_; }
  const std::array<CardPile, kPileCount>& Piles() const { return piles_; }
  const CardPile& PileAt(int pile) const { return piles_[static_cast<std::size_t>(pile)]; }
  int StockLeft() const { return static_cast<int>(stock_.size() - nextStock_); }
  int Bonuses() const { return bonuses_; }

  // The deal control: one card onto each pile, piles 0 to 3, while the stock lasts.
  bool CanDeal() const;
  bool Deal();

  // Discard the top card of `pile` when another pile's top card is of its suit and higher.
  bool CanDiscard(int pile) const;
  bool Discard(int pile);

  // Drag the top card of `from` onto `to`: into an empty pile from a pile of two or more cards, or
  // a marked Ace onto any other pile. The moved card loses its marker; a marked Ace that leaves a
  // pile of two or more for an empty pile earns a bonus (never more than kMaxBonuses held).
  bool CanMove(int from, int to) const;
  bool Move(int from, int to);

  // Spend a bonus on the top card of `pile`: once the stock is used up, never on an Ace.
  bool CanRemoveWithBonus(int pile) const;
  bool RemoveWithBonus(int pile);

  bool HasMove() const;  // any discard, drag or bonus removal (dealing not counted)
  bool IsWon() const;    // stock used up and the four Aces alone, one per pile
  bool IsOver() const;   // won, or stock used up and no move left

 private:
  static bool ValidPile(int pile) { return pile >= 0 && pile < kPileCount; }
  CardPile& MutablePile(int pile) { return piles_[static_cast<std::size_t>(pile)]; }

  uint64_t seed_ = 0;
  std::array<CardPile, kPileCount> piles_;
  std::vector<PlayingCard> stock_;
  std::size_t nextStock_ = 0;
  int bonuses_ = 0;
};

}  // namespace morvane::practice
