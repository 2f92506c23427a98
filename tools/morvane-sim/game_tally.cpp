#include "tools/morvane-sim/game_tally.h"

namespace morvane {

GameTally::Event GameTally::Observe(const BoardText& text, bool gameInFront, bool& winMark) {
  const bool endOfGame = text.size() > kEndOfGamePosition && text[kEndOfGamePosition] == 'X';
  if (!endOfGame) {
    if (gameInFront) endArmed_ = true;
    return Event::kNone;
  }
  if (!endArmed_) {
    winMark = false;
    return Event::kNone;
  }
  endArmed_ = false;
  ++games_;
  if (!winMark) return Event::kLost;
  ++wins_;
  winMark = false;
  return Event::kWon;
}

}  // namespace morvane
