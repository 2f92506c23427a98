// What a perfect reader of the page must read: the board text, and on the game screen the four
// piles (cards bottom first, with their press points) and the number of bonuses.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "practice/session.h"

namespace morvane::practice {

struct SeenCard {
  char rank = '.';
  char suit = '.';
  bool marked = false;  // only a top card's marker can be seen; the next card covers the others
  Point press;
  friend bool operator==(const SeenCard&, const SeenCard&) = default;
};

struct ExpectedRead {
  std::string boardText;  // 14 characters, 'X' or '.'
  bool gameScreen = false;
  std::array<std::vector<SeenCard>, 4> piles;
  int bonusCount = 0;  // as the reader keeps it: 0 while the deal control shows
};

ExpectedRead ExpectedReading(const Session& session);

}  // namespace morvane::practice
