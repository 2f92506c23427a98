// The reference search: a plain depth-first search over every ordered pair of piles, with no
// memory of visited positions, written step by step. It is the oracle the production search is
// checked against, and far too slow for the product on long same-suit runs.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/board.h"
#include "engine/search.h"

namespace morvane {

// Score of a position, computed step by step on the board as given.
int32_t LiteralEvaluate(const Board& board, int32_t bonusCount, bool dealShows);

// Best move path from `board`, which is edited in place and restored. `visitedPositions` counts
// the moves made. With `abort` set, every further call returns at once; the running loops still
// finish their moves (evaluating them) without descending. A search that has made more than
// `moveLimit` moves stops the same way, so that tests can pass over boards too slow to check.
SearchResult LiteralSearchBestPath(Board& board, int32_t bonusCount, bool dealShows,
                                   const std::atomic<uint8_t>& abort,
                                   uint64_t moveLimit = UINT64_MAX);

}  // namespace morvane
