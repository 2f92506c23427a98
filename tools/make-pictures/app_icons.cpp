#include "tools/make-pictures/app_icons.h"

#include <algorithm>
#include <cstdlib>

#include "practice/suit_shapes.h"
#include "tools/make-pictures/icon_file.h"

namespace morvane::pictures {

using practice::FillShape;
using practice::Framebuffer;
using practice::Suit;

namespace {

// Shapes are given in thousandths across the icon, -1000 to 1000 both ways, so each size is drawn
// from the same outline with its own pixels.
constexpr int64_t kUnit = 1000;

// A rounded rectangle: |u - cu| <= hw, |v - cv| <= hh, corners of radius r.
bool RoundBox(int64_t u, int64_t v, int64_t cu, int64_t cv, int64_t hw, int64_t hh, int64_t r) {
  const int64_t du = std::max<int64_t>(std::abs(u - cu) - (hw - r), 0);
  const int64_t dv = std::max<int64_t>(std::abs(v - cv) - (hh - r), 0);
  return std::abs(u - cu) <= hw && std::abs(v - cv) <= hh && du * du + dv * dv <= r * r;
}

InclusiveRect Whole(int32_t size) {
  return {0, 0, size - 1, size - 1};
}

// One pixel in thousandths at this size.
int64_t Pixel(int32_t size) {
  return 2 * kUnit / size;
}

int32_t ToPixel(int64_t u, int32_t size) {
  return static_cast<int32_t>((u + kUnit) * size / (2 * kUnit));
}

// A playing card with a grey rim, and `suit`'s symbol of size `symbol` (thousandths) centred on
// (su, sv).
void DrawCard(Framebuffer& fb, int64_t cu, int64_t cv, int64_t hw, int64_t hh, Suit suit,
              int64_t su, int64_t sv, int64_t symbol) {
  const int32_t size = fb.width;
  const int64_t px = Pixel(size);
  FillShape(
      fb, Whole(size), [&](int64_t u, int64_t v) { return RoundBox(u, v, cu, cv, hw, hh, 2 * px); },
      MakeColor(120, 124, 132));
  FillShape(
      fb, Whole(size),
      [&](int64_t u, int64_t v) { return RoundBox(u, v, cu, cv, hw - px, hh - px, px); },
      MakeColor(255, 255, 255));
  const int32_t pixels = std::max<int32_t>(5, static_cast<int32_t>(symbol * size / (2 * kUnit)));
  practice::DrawSuitSymbol(fb, ToPixel(su, size), ToPixel(sv, size), pixels, suit);
}

Framebuffer PlayIcon(int32_t size) {
  Framebuffer fb(size, size, kIconTransparent);
  const int64_t px = Pixel(size);
  auto disc = [](int64_t u, int64_t v, int64_t r) { return u * u + v * v <= r * r; };
  FillShape(
      fb, Whole(size), [&](int64_t u, int64_t v) { return disc(u, v, 960); },
      MakeColor(22, 92, 44));
  FillShape(
      fb, Whole(size), [&](int64_t u, int64_t v) { return disc(u, v, 960 - px); },
      MakeColor(52, 160, 84));
  // The play triangle, pointing right, its weight a little right of the centre.
  FillShape(
      fb, Whole(size),
      [&](int64_t u, int64_t v) {
        const int64_t left = -300;
        const int64_t right = 520;
        if (u < left || u > right) return false;
        return std::abs(v) * (right - left) <= 500 * (right - u);
      },
      MakeColor(255, 255, 255));
  return fb;
}

Framebuffer BrowseIcon(int32_t size) {
  Framebuffer fb(size, size, kIconTransparent);
  const int64_t px = Pixel(size);
  const Color rim = MakeColor(150, 102, 14);
  // The folder's back with its tab, then the lighter front flap.
  FillShape(
      fb, Whole(size),
      [&](int64_t u, int64_t v) {
        return RoundBox(u, v, 0, 120, 940, 700, 120) || RoundBox(u, v, -540, -600, 400, 200, 120);
      },
      rim);
  FillShape(
      fb, Whole(size),
      [&](int64_t u, int64_t v) {
        return RoundBox(u, v, 0, 120, 940 - px, 700 - px, 100) ||
               RoundBox(u, v, -540, -600, 400 - px, 200 - px, 100);
      },
      MakeColor(226, 170, 52));
  FillShape(
      fb, Whole(size), [&](int64_t u, int64_t v) { return RoundBox(u, v, 0, 300, 940, 520, 100); },
      rim);
  FillShape(
      fb, Whole(size),
      [&](int64_t u, int64_t v) { return RoundBox(u, v, 0, 300, 940 - px, 520 - px, 80); },
      MakeColor(250, 210, 96));
  return fb;
}

}  // namespace

Framebuffer ApplicationIcon(int32_t size) {
  Framebuffer fb(size, size, kIconTransparent);
  const int64_t px = Pixel(size);
  // Felt badge with a dark rim and a lighter upper half.
  FillShape(
      fb, Whole(size), [&](int64_t u, int64_t v) { return RoundBox(u, v, 0, 0, 980, 980, 300); },
      MakeColor(16, 54, 32));
  FillShape(
      fb, Whole(size),
      [&](int64_t u, int64_t v) { return RoundBox(u, v, 0, 0, 980 - px, 980 - px, 300 - px); },
      MakeColor(40, 112, 66));
  FillShape(
      fb, Whole(size),
      [&](int64_t u, int64_t v) {
        return v < -60 && RoundBox(u, v, 0, 0, 980 - px, 980 - px, 300 - px);
      },
      MakeColor(58, 136, 84));
  if (size >= 24) {
    // A red card behind, a black one in front, a bonus coin in the corner.
    DrawCard(fb, 260, -200, 400, 560, Suit::kHearts, 440, -500, 340);
    DrawCard(fb, -240, 180, 400, 560, Suit::kSpades, -240, 180, 520);
    FillShape(
        fb, Whole(size),
        [&](int64_t u, int64_t v) {
          const int64_t du = u - 620;
          const int64_t dv = v - 620;
          return du * du + dv * dv <= 250 * 250;
        },
        MakeColor(197, 128, 0));
  } else {
    DrawCard(fb, 0, 0, 520, 700, Suit::kSpades, 0, 0, 640);
  }
  return fb;
}

std::vector<IconResource> DrawIcons() {
  std::vector<IconResource> icons;
  icons.push_back({128, "morvane", {ApplicationIcon(32), ApplicationIcon(16)}});
  icons.push_back({133, "play", {PlayIcon(32), PlayIcon(16)}});
  icons.push_back({134, "browse", {BrowseIcon(32), BrowseIcon(16)}});
  return icons;
}

}  // namespace morvane::pictures
