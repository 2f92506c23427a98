#include "practice/game.h"

#include <algorithm>
#include <utility>

namespace morvane::practice {

Game::Game(uint64_t seed) : seed_(seed), stock_(MakeDeal(seed)) {
  Deal();
}

Game::Game(std::array<CardPile, kPileCount> piles, std::vector<PlayingCard> stock, int bonuses)
    : piles_(std::move(piles)),
      stock_(std::move(stock)),
      bonuses_(std::clamp(bonuses, 0, kMaxBonuses)) {}

bool Game::CanDeal() const {
  return StockLeft() > 0;
}

bool Game::Deal() {
  if (!CanDeal()) return false;
  // The stock always holds a multiple of four cards, but stay safe with any position.
  for (int pile = 0; pile < kPileCount && StockLeft() > 0; ++pile) {
    MutablePile(pile).push_back(stock_[nextStock_++]);
  }
  return true;
}

bool Game::CanDiscard(int pile) const {
  if (!ValidPile(pile) || PileAt(pile).empty()) return false;
  const PlayingCard& card = PileAt(pile).back();
  for (int other = 0; other < kPileCount; ++other) {
    if (other == pile || PileAt(other).empty()) continue;
    const PlayingCard& top = PileAt(other).back();
    if (top.suit == card.suit && top.rank > card.rank) return true;
  }
  return false;
}

bool Game::Discard(int pile) {
  if (!CanDiscard(pile)) return false;
  MutablePile(pile).pop_back();
  return true;
}

bool Game::CanMove(int from, int to) const {
  if (!ValidPile(from) || !ValidPile(to) || from == to || PileAt(from).empty()) return false;
  if (PileAt(from).back().marked) return true;
  return PileAt(to).empty() && PileAt(from).size() >= 2;
}

bool Game::Move(int from, int to) {
  if (!CanMove(from, to)) return false;
  PlayingCard card = MutablePile(from).back();
  const bool earnsBonus = card.marked && PileAt(to).empty() && PileAt(from).size() >= 2;
  MutablePile(from).pop_back();
  card.marked = false;
  MutablePile(to).push_back(card);
  if (earnsBonus) bonuses_ = std::min(bonuses_ + 1, kMaxBonuses);
  return true;
}

bool Game::CanRemoveWithBonus(int pile) const {
  return bonuses_ > 0 && !CanDeal() && ValidPile(pile) && !PileAt(pile).empty() &&
         PileAt(pile).back().rank != kAceRank;
}

bool Game::RemoveWithBonus(int pile) {
  if (!CanRemoveWithBonus(pile)) return false;
  MutablePile(pile).pop_back();
  --bonuses_;
  return true;
}

bool Game::HasMove() const {
  for (int p = 0; p < kPileCount; ++p) {
    if (CanDiscard(p) || CanRemoveWithBonus(p)) return true;
    for (int q = 0; q < kPileCount; ++q) {
      if (CanMove(p, q)) return true;
    }
  }
  return false;
}

bool Game::IsWon() const {
  if (CanDeal()) return false;
  return std::all_of(piles_.begin(), piles_.end(), [](const CardPile& pile) {
    return pile.size() == 1 && pile.back().rank == kAceRank;
  });
}

bool Game::IsOver() const {
  return IsWon() || (!CanDeal() && !HasMove());
}

}  // namespace morvane::practice
