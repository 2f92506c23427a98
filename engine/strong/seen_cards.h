// What a player who watches the game screen knows beyond the board in front of him: which cards
// have left the board (so which ones the stock still holds), the markers of Aces that another card
// now covers, and the bonuses earned while the deal control shows (the screen then shows none).
// Only readings of the board feed it; a new game clears it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/strong/position.h"

namespace morvane::strong {

// One reading of the game screen: piles bottom first (a marker is seen on top cards only), whether
// the deal control shows, and the bonus count read (0 while the deal control shows).
struct BoardReading {
  std::array<std::vector<CardCode>, kPiles> piles;
  bool dealShows = false;
  int bonusCount = 0;
};

class SeenCards {
 public:
  SeenCards() { Reset(); }

  void Reset();
  void Observe(const BoardReading& reading);

  // True when this game's first reading was its opening deal, so every card dealt since was seen.
  bool WatchedFromStart() const { return watchedFromStart_; }
  bool HasReading() const { return hasReading_; }
  // Readings taken since the current game began (tests and tools).
  int ReadingsThisGame() const { return readingsThisGame_; }

  // The last reading as a position: remembered markers on covered Aces, bonuses earned while the
  // deal control showed, and the stock count the unseen cards suggest.
  Position CurrentPosition() const;
  // The cards never seen in this game: the stock, when the game was watched from its start.
  std::vector<CardCode> UnseenCards() const;
  // The card has been seen to leave the board in this game.
  bool SeenLeaving(CardCode card) const { return where_[CardIndex(card)] == kGone; }

 private:
  enum : uint8_t { kUnseen, kOnBoard, kGone };
  bool StartsNewGame(const BoardReading& reading) const;
  void CountEarnedBonus(const BoardReading& reading);

  std::array<uint8_t, kDeckSize> where_{};
  std::array<int8_t, kDeckSize> markerSeen_{};  // -1 unknown, 0 seen without, 1 seen with
  BoardReading last_;
  bool hasReading_ = false;
  bool watchedFromStart_ = false;
  int earnedBonuses_ = 0;
  int readingsThisGame_ = 0;
};

}  // namespace morvane::strong
