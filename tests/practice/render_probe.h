// A small reader for the tests: the pixel operations by which the screen reader finds templates,
// counts colours and walks a pile strip, applied to a rendered page.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "practice/framebuffer.h"

namespace morvane::practice::testing {

struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Color> pixels;
  Color At(int32_t x, int32_t y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// `rect` cut out of the page.
Picture Cut(const Framebuffer& fb, const InclusiveRect& rect);
bool Near(Color a, Color b, int tolerance);
int CountColor(const Framebuffer& fb, const InclusiveRect& rect, Color color, int tolerance);
// First position in reading order (top row first, then leftmost) where the template matches the
// area with at most `allowedMisses` pixels further than `tolerance`; returns the match centre in
// page coordinates, or (-1,-1).
Point FindTemplate(const Framebuffer& fb, const InclusiveRect& area, const Picture& templ,
                   int tolerance, int allowedMisses = 0);

struct ProbedCard {
  Point edgeCentre;  // page coordinates of the card-edge match centre
  std::string
      rankInk;  // the first glyph of the rank box, binarised and trimmed, rows joined by '/'
  bool redRank = false;
  char suit = '.';
  bool marked = false;
};

// Walks pile `pile`'s strip as the reader does: the card-edge template searched from the top,
// each match spoiled by a green frame before the next search; the rank box, suit box and marker
// box of each card read from the unspoiled page.
std::vector<ProbedCard> WalkPile(const Framebuffer& fb, int pile, const Picture& cardEdge);

// '#'/'.' rows of a drawing joined by '/'.
std::string JoinRows(const std::vector<std::string>& rows);

}  // namespace morvane::practice::testing
