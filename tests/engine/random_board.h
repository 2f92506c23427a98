// Seeded random boards for the search tests and benches: four piles, with unrecognised ranks and
// suits, marked Aces (now and then a marked card of another rank), repeated cards and empty piles.
#pragma once

#include <cstdint>
#include <random>

#include "engine/board.h"

namespace morvane::testing {

struct RandomBoardShape {
  int minCards = 0;
  int maxCards = 12;
  int suitCount = 4;  // suits drawn from the first `suitCount` of S, H, D, C
};

struct RandomPosition {
  Board board;
  int32_t bonusCount = 0;
  bool dealShows = false;
};

inline RandomPosition MakeRandomPosition(std::mt19937_64& rng, const RandomBoardShape& shape) {
  static constexpr char kRanks[] = {'2', '3', '4', '5', '6', '7', '8', '9',
                                    'T', 'J', 'Q', 'K', 'A', 'A', 'A', '.'};
  static constexpr char kSuits[] = {'S', 'H', 'D', 'C'};
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); };

  RandomPosition position;
  position.board.piles.resize(4);
  const int cards = shape.minCards + below(shape.maxCards - shape.minCards + 1);
  // Piles of unequal weight, so that empty piles and tall piles both occur.
  int weights[4];
  int total = 0;
  for (int& w : weights) {
    w = below(4);
    total += w;
  }
  for (int c = 0; c < cards; ++c) {
    int pile = 0;
    if (total > 0) {
      int pick = below(total);
      while (pick >= weights[pile]) pick -= weights[pile++];
    } else {
      pile = below(4);
    }
    Card card;
    card.x = 10 * pile;
    card.y = c;
    card.rank = kRanks[below(16)];
    card.suit = below(12) == 0 ? '.' : kSuits[below(shape.suitCount)];
    if (card.rank == 'A') {
      card.marked = below(3) == 0 ? 1 : 0;
    } else {
      card.marked = below(40) == 0 ? 1 : 0;
    }
    position.board.piles[static_cast<std::size_t>(pile)].push_back(card);
  }
  position.bonusCount = below(4);
  position.dealShows = below(2) == 0;
  return position;
}

}  // namespace morvane::testing
