// The practice game as the strong engine's tests see it: the reading the screen reader would hand
// over (a marker on a top card only, no bonus count while the deal control shows), the full
// position for rule checks, and the practice game's answer to a strong move.
#pragma once

#include "engine/strong/position.h"
#include "engine/strong/seen_cards.h"
#include "practice/game.h"

namespace morvane::testing {

inline strong::CardCode CodeOf(const practice::PlayingCard& card, bool marked) {
  return strong::MakeCard(card.rank, static_cast<int>(card.suit), marked);
}

inline strong::BoardReading ReadingOf(const practice::Game& game) {
  strong::BoardReading reading;
  reading.dealShows = game.CanDeal();
  reading.bonusCount = game.CanDeal() ? 0 : game.Bonuses();
  for (int p = 0; p < practice::kPileCount; ++p) {
    const practice::CardPile& pile = game.PileAt(p);
    for (std::size_t i = 0; i < pile.size(); ++i) {
      const bool top = i + 1 == pile.size();
      reading.piles[p].push_back(CodeOf(pile[i], top && pile[i].marked));
    }
  }
  return reading;
}

// Everything the game knows, markers under other cards included.
inline strong::Position FullPosition(const practice::Game& game) {
  strong::Position position;
  for (int p = 0; p < practice::kPileCount; ++p) {
    for (const practice::PlayingCard& card : game.PileAt(p)) {
      position.Push(p, CodeOf(card, card.marked));
    }
  }
  position.bonuses = static_cast<int8_t>(game.Bonuses());
  position.stockLeft = static_cast<int8_t>(game.StockLeft());
  return position;
}

// Plays `move` in the practice game; false when its rules refuse it.
inline bool PlayInGame(practice::Game& game, const strong::StrongMove& move) {
  switch (move.kind) {
    case strong::MoveKind::kDeal:
      return game.Deal();
    case strong::MoveKind::kDiscard:
      return game.Discard(move.from);
    case strong::MoveKind::kMove:
      return game.Move(move.from, move.to);
    case strong::MoveKind::kBonusRemoval:
      return game.RemoveWithBonus(move.from);
  }
  return false;
}

}  // namespace morvane::testing
