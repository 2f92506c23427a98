#include "practice/suit_shapes.h"

namespace morvane::practice {
namespace {

// Shapes are measured in thousandths of the half box: -1000 is the box's left or top edge.
int64_t Abs(int64_t a) {
  return a < 0 ? -a : a;
}

bool InCircle(int64_t u, int64_t v, int64_t cu, int64_t cv, int64_t r) {
  return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
}

// Two lobes on a point that reaches 950 at the bottom.
bool InsideHeart(int64_t u, int64_t v) {
  if (InCircle(u, v, -460, -420, 500) || InCircle(u, v, 460, -420, 500)) return true;
  if (v < -420 || v > 950) return false;
  return Abs(u) * 1370 <= 940 * (950 - v);
}

}  // namespace

Color SuitColor(Suit suit) {
  switch (suit) {
    case Suit::kSpades:
      return kSpadeColor;
    case Suit::kClubs:
      return kClubColor;
    case Suit::kHearts:
      return kHeartColor;
    case Suit::kDiamonds:
      return kDiamondColor;
  }
  return kSpadeColor;
}

Color RankInk(Suit suit) {
  return IsRed(suit) ? kRedRankInk : kBlackRankInk;
}

bool InsideSuitSymbol(Suit suit, int64_t u, int64_t v) {
  switch (suit) {
    case Suit::kHearts:
      return InsideHeart(u, v * 105 / 100);
    case Suit::kDiamonds:
      return Abs(u) * 1000 + Abs(v) * 780 <= 780 * 1000;
    case Suit::kSpades: {
      // An upside-down heart: its point goes to the top edge, its lobes' lowest row (-920) to 500;
      // then a flared stem.
      if (InsideHeart(u, (-238 - v) * 1000 / 802)) return true;
      if (v < 200 || v > 980) return false;
      return Abs(u) * 780 <= 80 * 780 + 300 * (v - 200);
    }
    case Suit::kClubs: {
      if (InCircle(u, v, 0, -500, 370) || InCircle(u, v, -500, 100, 370) ||
          InCircle(u, v, 500, 100, 370) || InCircle(u, v, 0, 0, 220)) {
        return true;
      }
      if (v < 0 || v > 980) return false;
      return Abs(u) * 980 <= 70 * 980 + 300 * v;
    }
  }
  return false;
}

void DrawSuitSymbol(Framebuffer& fb, int32_t cx, int32_t cy, int32_t size, Suit suit) {
  const int32_t left = cx - size / 2;
  const int32_t top = cy - size / 2;
  FillShape(
      fb, {left, top, left + size - 1, top + size - 1},
      [suit](int64_t u, int64_t v) { return InsideSuitSymbol(suit, u, v); }, SuitColor(suit));
}

}  // namespace morvane::practice
