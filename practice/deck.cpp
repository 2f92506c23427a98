#include "practice/deck.h"

#include <array>

#include "practice/random.h"

namespace morvane::practice {

char RankChar(int rank) {
  static constexpr char kChars[] = "23456789TJQKA";
  if (rank < kLowestRank || rank > kAceRank) return '.';
  return kChars[rank - kLowestRank];
}

char SuitChar(Suit suit) {
  switch (suit) {
    case Suit::kSpades:
      return 'S';
    case Suit::kClubs:
      return 'C';
    case Suit::kHearts:
      return 'H';
    case Suit::kDiamonds:
      return 'D';
  }
  return '.';
}

bool IsRed(Suit suit) {
  return suit == Suit::kHearts || suit == Suit::kDiamonds;
}

std::vector<PlayingCard> MakeDeal(uint64_t seed) {
  constexpr std::array<Suit, 4> kSuits = {Suit::kSpades, Suit::kClubs, Suit::kHearts,
                                          Suit::kDiamonds};
  std::vector<PlayingCard> cards;
  cards.reserve(52);
  for (Suit suit : kSuits) {
    for (int rank = kLowestRank; rank <= kAceRank; ++rank) cards.push_back({rank, suit, false});
  }
  Random random(seed);
  Shuffle(cards, random);
  for (Suit suit : kSuits) {
    const bool marked = random.Below(2) == 1;
    for (PlayingCard& card : cards) {
      if (card.rank == kAceRank && card.suit == suit) card.marked = marked;
    }
  }
  return cards;
}

}  // namespace morvane::practice
