// Playing cards of the practice game and the seeded deal.
#pragma once

#include <cstdint>
#include <vector>

namespace morvane::practice {

enum class Suit : uint8_t { kSpades, kClubs, kHearts, kDiamonds };

constexpr int kLowestRank = 2;
constexpr int kAceRank = 14;  // Aces are high

struct PlayingCard {
  int rank = kLowestRank;  // 2..10, 11 Jack, 12 Queen, 13 King, 14 Ace
  Suit suit = Suit::kSpades;
  bool marked = false;  // carries the bonus marker (Aces only)
  friend bool operator==(const PlayingCard&, const PlayingCard&) = default;
};

// '2'..'9', 'T', 'J', 'Q', 'K', 'A'.
char RankChar(int rank);
// 'S', 'C', 'H', 'D'.
char SuitChar(Suit suit);
bool IsRed(Suit suit);

// The 52 cards in dealing order: element 0 is dealt first. Built from the ordered deck (spades,
// clubs, hearts, diamonds; 2 up to Ace within a suit), shuffled by Fisher-Yates with Random(seed).
// The same generator then decides the bonus markers: one draw of Below(2) per Ace, in the suit
// order spades, clubs, hearts, diamonds; a 1 marks that Ace.
std::vector<PlayingCard> MakeDeal(uint64_t seed);

}  // namespace morvane::practice
