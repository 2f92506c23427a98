// Cards, piles and boards as the screen reader hands them to the engine, the board text, and the
// program-wide block through which reader, engine, display and move execution meet.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace morvane {

// One card as read from the screen.
struct Card {
  int32_t x = -1;  // press point, game-window coordinates; -1 when unset
  int32_t y = -1;
  char rank = '.';     // '2'..'9', 'T', 'J', 'Q', 'K', 'A'; '.' when not recognised
  char suit = '.';     // 'S', 'C', 'H', 'D'; '.' when not recognised
  uint8_t marked = 0;  // 1 when the card carries the bonus marker (Aces only)

  Card() = default;
  Card(int32_t x_, int32_t y_, char rank_, char suit_, uint8_t marked_ = 0)
      : x(x_), y(y_), rank(rank_), suit(suit_), marked(marked_) {}
  Card(const Card&) = default;
  Card& operator=(const Card&) = default;
  virtual ~Card() = default;

  // '2'..'9' -> 2..9, 'T' 10, 'J' 11, 'Q' 12, 'K' 13, 'A' 14; anything else 0.
  static int32_t RankValue(char rank);
  int32_t RankValue() const { return RankValue(rank); }

  // Board comparison ignores `marked`.
  bool SameAs(const Card& other) const {
    return x == other.x && y == other.y && rank == other.rank && suit == other.suit;
  }
};

// Index 0 is the bottom card; back() is the top card, the only one that moves.
using Pile = std::vector<Card>;

// Four piles (0..3, left to right) while the game screen shows; no piles on any other screen.
// Copies are deep; comparison ignores `marked`.
struct Board {
  std::vector<Pile> piles;

  friend bool operator==(const Board& a, const Board& b);
};

// 14 characters, 'X' where a screen element shows and '.' otherwise.
using BoardText = std::string;
constexpr std::size_t kBoardTextLength = 14;
constexpr std::size_t kDealPosition = 10;  // the deal control (stock)
inline BoardText EmptyBoardText() {
  return BoardText(kBoardTextLength, '.');
}

// A point that one thread writes and another reads without a lock. The writer stores y, then x,
// both with release ordering; the reader loads x, then y, with acquire ordering. A reader that sees
// the new x therefore also sees the new y and everything the writer did before storing it.
struct AtomicPoint {
  std::atomic<int32_t> x{-1};
  std::atomic<int32_t> y{-1};

  Point Load() const {
    const int32_t px = x.load(std::memory_order_acquire);
    const int32_t py = y.load(std::memory_order_acquire);
    return Point{px, py};
  }
  void Store(Point p) {
    y.store(p.y, std::memory_order_release);
    x.store(p.x, std::memory_order_release);
  }
  void Reset() { Store(Point{-1, -1}); }
};

// The program-wide block shared by the screen reader (writes the first four fields, on the dialog's
// thread), the engine (writes the move points, from its worker thread too) and the display, move
// execution and the dialog (read them).
struct SharedBoardState {
  Board readPiles;
  int32_t readBonusCount = 0;
  Point pileSlotPoints[4] = {};
  Point bonusPoint = {};

  // First point of the move to perform: (-1,-1) none, (-7,-7) no move while the deal control shows.
  AtomicPoint movePoint;
  // Second point of the move, (-1,-1) when the move needs one point only. Atomic as well: the
  // dialog's thread resets it while a worker may be writing it.
  AtomicPoint targetPoint;

  // Back to the start-up values (tests).
  void Reset();
};

// The one SharedBoardState of the program.
SharedBoardState& SharedBoard();

}  // namespace morvane
