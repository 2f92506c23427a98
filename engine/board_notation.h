// A one-line text form of a board, for tools and tests:
//
//   5H 9H | KC |  | AS* ; deal bonus=2
//
// Four piles separated by '|', each listed bottom card first. A card is its rank character
// ('2'..'9', 'T', 'J', 'Q', 'K', 'A', or '.' when unrecognised) followed by its suit character
// ('S', 'C', 'H', 'D', or '.'), with '*' right after it when it carries the bonus marker. An empty
// pile is nothing (or only spaces) between two bars. An optional ';' introduces space-separated
// fields: "deal" (the deal control shows) and "bonus=N" (the bonus count, 0 to 99; 0 when absent).
// Parsed cards carry no screen point: x and y are -1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/board.h"

namespace morvane {

struct NotatedBoard {
  Board board;
  bool deal = false;
  int32_t bonus = 0;
};

// Parses one line. Throws nothing; on a bad line returns false, sets `error` to a short
// description of the problem; `out` then holds no meaningful board.
bool ParseBoardNotation(std::string_view line, NotatedBoard& out, std::string& error);

// The canonical form: piles joined by " | " with cards joined by single spaces, then " ;",
// " deal" when `deal`, and " bonus=N" always. Any number of piles is written; ParseBoardNotation
// reads back the four-pile boards.
std::string FormatBoardNotation(const Board& board, bool deal, int32_t bonus);

}  // namespace morvane
