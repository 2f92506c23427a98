// The games and wins counters, derived from the board texts the dialog reads. Each game is
// counted once, on the first read of its end-of-game screen; counting is armed again only by a
// read of another screen while the game window is in front.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/board.h"

namespace morvane {

// The board text position that holds 'X' while the end-of-game screen is shown.
constexpr std::size_t kEndOfGameTextPosition = 9;

// True when `text` shows the end-of-game screen.
inline bool IsEndOfGameText(const BoardText& text) {
  return text.size() > kEndOfGameTextPosition && text[kEndOfGameTextPosition] == 'X';
}

class GameStats {
 public:
  // Looks at one board text. `foreground`: the game window is the foreground window. `winMark`:
  // the reader's won-game mark, cleared here once it has been looked at on an end-of-game read.
  // True when a game was counted (the counter texts are then to be written).
  bool Update(const BoardText& text, bool foreground, bool& winMark);

  int32_t Games() const { return games_; }
  int32_t Wins() const { return wins_; }
  bool EndArmed() const { return endArmed_; }

 private:
  int32_t games_ = 0;
  int32_t wins_ = 0;
  bool endArmed_ = true;
};

}  // namespace morvane
