#include "app/game_stats.h"

namespace morvane {

bool GameStats::Update(const BoardText& text, bool foreground, bool& winMark) {
  const bool endOfGame = IsEndOfGameText(text);
  if (!endOfGame) {
    if (foreground) endArmed_ = true;
    return false;
  }
  if (!endArmed_) {
    // A mark from a read that is not counted must not reach a later count.
    winMark = false;
    return false;
  }
  endArmed_ = false;
  ++games_;
  if (winMark) {
    ++wins_;
    winMark = false;
  }
  return true;
}

}  // namespace morvane
