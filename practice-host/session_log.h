// What the practice host writes to its log: one line, flushed at once, for every change of the game
// that mouse input made, every change of screen and every finished game, with the session's own
// count of games played and won:
//   move <k> game=<n> piles=<a>,<b>,<c>,<d> stock=<s> bonuses=<b>
//   screen site|game|end|overlay
//   game <n> won|lost played=<p> wins=<w>
// The end-to-end tests compare these with what Morvane saw and did.
#pragma once

#include <cstdio>
#include <string>

#include "practice/session.h"

namespace morvane::practice_host {

class SessionLog {
 public:
  // `file` may be null: nothing is written, the counts are still kept.
  explicit SessionLog(std::FILE* file) : file_(file) {}

  // Call after each piece of input has gone to the session.
  void Observe(const practice::Session& session);
  int Moves() const { return moves_; }

 private:
  void Write(const std::string& line);

  std::FILE* file_;
  bool started_ = false;
  std::string lastState_;
  practice::Screen lastScreen_ = practice::Screen::kSitePage;
  int lastGameNumber_ = 0;
  int lastPlayed_ = 0;
  int moves_ = 0;
};

// The game's visible state as the move lines print it.
std::string DescribeGame(const practice::Session& session);
const char* ScreenName(practice::Screen screen);

}  // namespace morvane::practice_host
