#include "practice/card_painter.h"

#include <array>
#include <vector>

#include "practice/layout.h"
#include "practice/pixel_font.h"
#include "practice/rank_glyphs.h"
#include "practice/suit_shapes.h"

namespace morvane::practice {
namespace {

struct PipSpot {
  int32_t x;
  int32_t y;
};

// Pip positions of the number cards, from the card's top-left corner.
std::vector<PipSpot> PipLayout(int rank) {
  constexpr int32_t l = 20, m = 36, r = 52;
  constexpr int32_t top = 34, bottom = 84, mid = 59;
  switch (rank) {
    case 2:
      return {{m, top}, {m, bottom}};
    case 3:
      return {{m, top}, {m, mid}, {m, bottom}};
    case 4:
      return {{l, top}, {r, top}, {l, bottom}, {r, bottom}};
    case 5:
      return {{l, top}, {r, top}, {m, mid}, {l, bottom}, {r, bottom}};
    case 6:
      return {{l, top}, {r, top}, {l, mid}, {r, mid}, {l, bottom}, {r, bottom}};
    case 7:
      return {{l, top}, {r, top}, {m, 46}, {l, mid}, {r, mid}, {l, bottom}, {r, bottom}};
    case 8:
      return {{l, top}, {r, top}, {m, 46}, {l, mid}, {r, mid}, {m, 72}, {l, bottom}, {r, bottom}};
    case 9:
      return {{l, top}, {r, top}, {l, 51},     {r, 51},    {m, mid},
              {l, 67},  {r, 67},  {l, bottom}, {r, bottom}};
    case 10:
      return {{l, top}, {r, top}, {m, 42}, {l, 51},     {r, 51},
              {l, 67},  {r, 67},  {m, 76}, {l, bottom}, {r, bottom}};
    default:
      return {};
  }
}

void DrawStar(Framebuffer& fb, int32_t cx, int32_t cy, int32_t size, Color color) {
  FillShape(
      fb, {cx - size / 2, cy - size / 2, cx - size / 2 + size - 1, cy - size / 2 + size - 1},
      [](int64_t u, int64_t v) {
        // A five-pointed star: a core with a top spike, two arms and two legs (thousandths).
        const int64_t a = u < 0 ? -u : u;
        const bool core = v > -150 && v < 450 && a * 10 < 4200 - (v - 150) * 3;
        const bool top = v >= -1000 && v <= -100 && a * 100 <= (v + 1000) * 28;
        const bool arms = v >= -300 && v <= 0 && a * 10 <= 10000 - (v + 300) * 16;
        const bool legs = v >= 100 && v <= 950 && a * 100 >= 15000 + (v - 100) * 50 &&
                          a * 100 <= 45000 + (v - 100) * 35;
        return core || top || arms || legs;
      },
      color);
}

void DrawCourt(Framebuffer& fb, int32_t left, int32_t top, const PlayingCard& card) {
  const Color ink = SuitColor(card.suit);
  const InclusiveRect frame = {left + 9, top + 27, left + 62, top + 88};
  FillRect(fb, frame, MakeColor(252, 246, 230));
  StrokeRect(fb, frame, ink);
  StrokeRect(fb, {frame.left + 2, frame.top + 2, frame.right - 2, frame.bottom - 2}, ink);
  const char letter[2] = {RankChar(card.rank), '\0'};
  DrawTextCentred(fb, left + 36, top + 48, letter, 4, ink);
  DrawSuitSymbol(fb, left + 36, top + 75, 15, card.suit);
}

}  // namespace

void DrawCardFace(Framebuffer& fb, int32_t left, int32_t top, const PlayingCard& card) {
  const InclusiveRect rect = {left, top, left + kCardWidth - 1, top + kCardHeight - 1};
  FillRoundRect(fb, rect, kCardCornerRadius, kCardWhite);
  StrokeRoundRect(fb, rect, kCardCornerRadius, kCardEdgeGrey);

  const char rank = RankChar(card.rank);
  DrawRank(fb, left + (rank == 'T' ? 4 : 5), top + 4, rank, card.suit, RankInk(card.suit));
  DrawSuitSymbol(fb, left + 60, top + 11, 15, card.suit);

  if (card.rank == kAceRank) {
    if (card.marked) {
      FillCircle(fb, left + 36, top + 45, 9, kBonusOrange);
      DrawStar(fb, left + 36, top + 45, 11, kCardWhite);
      DrawSuitSymbol(fb, left + 36, top + 74, 27, card.suit);
    } else {
      DrawSuitSymbol(fb, left + 36, top + 60, 35, card.suit);
    }
  } else if (card.rank >= 11) {
    DrawCourt(fb, left, top, card);
  } else {
    for (const PipSpot& spot : PipLayout(card.rank)) {
      DrawSuitSymbol(fb, left + spot.x, top + spot.y, 13, card.suit);
    }
  }
}

void DrawCardBack(Framebuffer& fb, int32_t left, int32_t top) {
  const InclusiveRect rect = {left, top, left + kCardWidth - 1, top + kCardHeight - 1};
  FillRoundRect(fb, rect, kCardCornerRadius, kCardWhite);
  StrokeRoundRect(fb, rect, kCardCornerRadius, MakeColor(120, 120, 140));
  const InclusiveRect inner = {left + 4, top + 4, left + kCardWidth - 5, top + kCardHeight - 5};
  FillRect(fb, inner, MakeColor(38, 70, 140));
  for (int32_t y = inner.top; y <= inner.bottom; ++y) {
    for (int32_t x = inner.left; x <= inner.right; ++x) {
      if ((x - inner.left + y - inner.top) % 6 == 0 ||
          (x - inner.left - (y - inner.top) + 600) % 6 == 0) {
        fb.Set(x, y, MakeColor(70, 110, 190));
      }
    }
  }
  StrokeRect(fb, inner, MakeColor(230, 230, 240));
}

void DrawEmptyPile(Framebuffer& fb, int32_t left, int32_t top) {
  const InclusiveRect rect = {left, top, left + kCardWidth - 1, top + kCardHeight - 1};
  StrokeRoundRect(fb, rect, 6, MakeColor(96, 146, 110));
  StrokeRoundRect(fb, {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, 5,
                  MakeColor(84, 132, 98));
}

}  // namespace morvane::practice
