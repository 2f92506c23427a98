// Drawing of single cards: faces, backs and the outline of an empty pile.
#pragma once

#include <cstdint>

#include "practice/deck.h"
#include "practice/framebuffer.h"

namespace morvane::practice {

// The card's one-pixel border. The card's top edge (this grey row over white) is how a reader finds
// each card of a pile, so nothing else on a card face comes near this grey.
constexpr Color kCardEdgeGrey = MakeColor(186, 186, 186);
constexpr Color kCardWhite = MakeColor(255, 255, 255);

// Draws the face of `card` with its top-left corner at (left, top). Layout from that corner: the
// rank's ink from (5, 4) ((4, 4) for the wider "10"), the suit symbol centred on (60, 11), the
// bonus badge of a marked Ace centred on (36, 45), the picture below row 26.
void DrawCardFace(Framebuffer& fb, int32_t left, int32_t top, const PlayingCard& card);
void DrawCardBack(Framebuffer& fb, int32_t left, int32_t top);
void DrawEmptyPile(Framebuffer& fb, int32_t left, int32_t top);

}  // namespace morvane::practice
