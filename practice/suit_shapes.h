// Suit symbols and the colours of the practice game's cards.
#pragma once

#include <cstdint>

#include "practice/deck.h"
#include "practice/framebuffer.h"

namespace morvane::practice {

// Suit symbols are printed in these exact colours, without smoothing.
constexpr Color kSpadeColor = MakeColor(44, 53, 44);
constexpr Color kClubColor = MakeColor(18, 40, 51);
constexpr Color kHeartColor = MakeColor(217, 41, 22);
constexpr Color kDiamondColor = MakeColor(218, 54, 54);
// Ranks: black for spades and clubs, red for hearts and diamonds.
constexpr Color kBlackRankInk = MakeColor(0, 0, 0);
constexpr Color kRedRankInk = MakeColor(204, 0, 0);
// The bonus colour: marked Aces' badge, bonus coins, the end-of-game band.
constexpr Color kBonusOrange = MakeColor(197, 128, 0);

Color SuitColor(Suit suit);
Color RankInk(Suit suit);

// Whether (u, v), in thousandths from -1000 to 1000 across the symbol's box, lies inside the
// symbol.
bool InsideSuitSymbol(Suit suit, int64_t u, int64_t v);
// Draws the symbol in a box of size x size pixels centred on (cx, cy).
void DrawSuitSymbol(Framebuffer& fb, int32_t cx, int32_t cy, int32_t size, Suit suit);

}  // namespace morvane::practice
