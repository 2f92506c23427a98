// Between the engine's reader-facing types and the strong engine's own: a board as the screen
// reader hands it over becomes a reading, and a chosen move becomes a move path that the engine's
// first-move reader (and so the dialog, the board display and move execution) understands.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/board.h"
#include "engine/strong/position.h"
#include "engine/strong/seen_cards.h"

namespace morvane::strong {

// Nothing when the board is not four piles of recognised, distinct cards.
std::optional<BoardReading> ReadingFromBoard(const Board& board, bool dealShows,
                                             int32_t bonusCount);

// The move path whose first move is `move` on the board it was chosen for; empty for a deal.
std::vector<int32_t> PathForMove(const Position& position, const StrongMove& move);

}  // namespace morvane::strong
