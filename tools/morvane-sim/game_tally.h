// Games and wins counted from the board texts the control loop reads, the way the main dialog's
// counters work: a game is counted on the first read of its end-of-game screen (board text
// position 9), as won when the reader has set the win mark; counting is armed again only by a
// read of another screen while the game window is in front.
#pragma once

#include <cstdint>

#include "engine/board.h"

namespace morvane {

// Board text position that shows while the end-of-game screen is up.
constexpr std::size_t kEndOfGamePosition = 9;

class GameTally {
 public:
  enum class Event { kNone, kLost, kWon };

  // One read: its board text, whether the game window was in front, and the reader's win mark,
  // which a counted or uncounted end-of-game read clears. Tells whether a game was counted.
  Event Observe(const BoardText& text, bool gameInFront, bool& winMark);

  int32_t Games() const { return games_; }
  int32_t Wins() const { return wins_; }

 private:
  int32_t games_ = 0;
  int32_t wins_ = 0;
  bool endArmed_ = true;
};

}  // namespace morvane
