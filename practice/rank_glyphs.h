// The card ranks in the practice game's own fixed font: 14 or 15 rows tall, 4 to 9 columns of ink,
// strokes two pixels wide. A rank has one to three drawings; which one a card shows depends on its
// suit (DrawingIndex). The ten is printed as "10": a drawing of the digit 1, one blank column, then
// the 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "practice/deck.h"
#include "practice/framebuffer.h"

namespace morvane::practice {

// Rows top first; '#' is ink, '.' paper. All rows of a drawing have the same length.
using RankDrawing = std::vector<std::string>;

// The drawings of rank character '2'..'9', 'T' (the 1 of "10"), 'J', 'Q', 'K', 'A'; empty for any
// other character.
const std::vector<RankDrawing>& RankDrawings(char rank);
const RankDrawing& TenZeroDrawing();

// Spades take drawing 0, clubs 1, hearts 2, diamonds 3, each modulo the rank's number of drawings.
int DrawingIndex(char rank, Suit suit);

// Draws the rank with the top-left of its ink box at (left, top). Returns the ink width.
int32_t DrawRank(Framebuffer& fb, int32_t left, int32_t top, char rank, Suit suit, Color ink);

}  // namespace morvane::practice
