// The move search: the best move path from a board, and the score of a position.
//
// The search is exhaustive within the move-kind priority and the depth limit. It explores each
// distinct move once per position (not once per ordered pair of piles that allows it) and
// summarises every explored subtree by its best key and the first path attaining it, so that a
// position met again along another move order is looked up instead of searched again. The result is
// exactly the one of a plain depth-first search that records every strictly better position as it
// meets it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/board.h"

namespace morvane {

// Moves a path may hold: the first call runs at level 0 and calls above level 10 make no move.
constexpr int32_t kSearchMaxMoves = 11;
// The score the best score starts at; no real board scores that high.
constexpr int32_t kNoScore = 1000;
// The first path entry of a bonus removal.
constexpr int32_t kBonusRemovalEntry = 4;

struct SearchResult {
  std::vector<int32_t> path;      // empty when no move was scored
  int32_t bestScore = kNoScore;   // score of the position the path leads to
  int32_t bestBonusCount = 0;     // bonus count at that position
  uint64_t visitedPositions = 0;  // positions reached by a move (for tools and benches)
  bool aborted = false;           // the abort flag was seen; the result is incomplete
};

// Score of a position; lower is better. `dealShows` is true while the deal control shows.
int32_t EvaluateBoard(const Board& board, int32_t bonusCount, bool dealShows);

// Memory for the table of searched positions. The result never depends on it, only the time.
struct SearchMemory {
  std::size_t initialTableBytes = std::size_t{64} << 10;
  std::size_t maxTableBytes = std::size_t{32} << 20;
};

// Best move path from `board`. The board is only read. `abort` is tested on entry to every
// position; once it is set the search returns promptly with `aborted` set.
// Boards with more than kSearchMaxPiles piles are not searched (empty result).
constexpr std::size_t kSearchMaxPiles = 64;
SearchResult SearchBestPath(const Board& board, int32_t bonusCount, bool dealShows,
                            const std::atomic<uint8_t>& abort, const SearchMemory& memory = {});

}  // namespace morvane
