// Reads the first move of a move path against the board it starts from. The move kinds share
// their entry values, so the board decides: a first entry of 4 with a second entry is a bonus
// removal; a first entry naming an empty pile, with a second entry, is a move to an empty pile
// (destination, source); a first entry whose pile's top card is marked, with a second entry, is a
// marked-card move (source, destination); anything else is a discard of that pile's top card.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/board.h"

namespace morvane {

enum class FirstMoveKind { kNone, kDiscard, kMoveToEmpty, kMarkedMove, kBonusRemoval };

struct FirstMove {
  FirstMoveKind kind = FirstMoveKind::kNone;
  int32_t source = -1;       // pile whose top card moves or leaves the game
  int32_t destination = -1;  // pile that receives it; -1 for a discard or a bonus removal
};

// The first move of `path` on `board`; kNone when the path is empty or names no pile of the board.
FirstMove ReadFirstMove(const Board& board, const std::vector<int32_t>& path);

// The move in words, e.g. "discard 5H from pile 0" or "move AS* from pile 0 to empty pile 1".
std::string DescribeMove(const Board& board, const FirstMove& move);

}  // namespace morvane
