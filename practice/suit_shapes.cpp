#include "practice/suit_shapes.h"

#include <cmath>

namespace morvane::practice {
namespace {

bool InCircle(double u, double v, double cu, double cv, double r) {
  return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
}

bool InsideHeart(double u, double v) {
  if (InCircle(u, v, -0.46, -0.42, 0.5) || InCircle(u, v, 0.46, -0.42, 0.5)) return true;
  // The point at the bottom.
  if (v < -0.42 || v > 0.95) return false;
  return std::fabs(u) <= 0.94 * (0.95 - v) / 1.37;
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

bool InsideSuitSymbol(Suit suit, double u, double v) {
  switch (suit) {
    case Suit::kHearts:
      return InsideHeart(u, v * 1.05);
    case Suit::kDiamonds:
      return std::fabs(u) / 0.78 + std::fabs(v) <= 1.0;
    case Suit::kSpades: {
      // An upside-down heart on a flared stem.
      // The heart's point (0.95) goes to the top edge, its lobes' lowest row (-0.92) to 0.5.
      if (InsideHeart(u, (-0.238 - v) / 0.802)) return true;
      if (v < 0.2 || v > 0.98) return false;
      return std::fabs(u) <= 0.08 + 0.3 * (v - 0.2) / 0.78;
    }
    case Suit::kClubs: {
      if (InCircle(u, v, 0.0, -0.5, 0.37) || InCircle(u, v, -0.5, 0.1, 0.37) ||
          InCircle(u, v, 0.5, 0.1, 0.37) || InCircle(u, v, 0.0, 0.0, 0.22)) {
        return true;
      }
      if (v < 0.0 || v > 0.98) return false;
      return std::fabs(u) <= 0.07 + 0.3 * v / 0.98;
    }
  }
  return false;
}

void DrawSuitSymbol(Framebuffer& fb, int32_t cx, int32_t cy, int32_t size, Suit suit) {
  const int32_t left = cx - size / 2;
  const int32_t top = cy - size / 2;
  FillShape(
      fb, {left, top, left + size - 1, top + size - 1},
      [suit](double u, double v) { return InsideSuitSymbol(suit, u, v); }, SuitColor(suit));
}

}  // namespace morvane::practice
