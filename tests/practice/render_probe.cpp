#include "render_probe.h"

#include <cstdlib>

#include "practice/layout.h"

namespace morvane::practice::testing {
namespace {

int Channel(Color c, int shift) {
  return static_cast<int>((c >> shift) & 0xFF);
}

// The first glyph of a binarised box as the text reader cuts it: a blank column must come first,
// then the inked columns up to the next blank one; rows trimmed to the ink, the box's last row left
// out of the trim.
std::string FirstGlyph(const std::vector<std::string>& ink) {
  const int32_t h = static_cast<int32_t>(ink.size());
  const int32_t w = static_cast<int32_t>(ink[0].size());
  auto columnHasInk = [&](int32_t c) {
    for (int32_t y = 0; y < h; ++y) {
      if (ink[static_cast<std::size_t>(y)][static_cast<std::size_t>(c)] == '#') return true;
    }
    return false;
  };
  int32_t c = 0;
  while (c < w && columnHasInk(c)) ++c;
  while (c < w && !columnHasInk(c)) ++c;
  if (c >= w) return "";
  const int32_t start = c;
  while (c < w && columnHasInk(c)) ++c;
  if (c >= w) return "";
  const int32_t end = c;  // exclusive
  int32_t top = -1;
  int32_t bottom = -1;
  for (int32_t y = 0; y < h - 1; ++y) {
    for (int32_t x = start; x < end; ++x) {
      if (ink[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != '#') continue;
      if (top < 0) top = y;
      bottom = y;
    }
  }
  std::vector<std::string> rows;
  for (int32_t y = top; y <= bottom && top >= 0; ++y) {
    rows.push_back(ink[static_cast<std::size_t>(y)].substr(static_cast<std::size_t>(start),
                                                           static_cast<std::size_t>(end - start)));
  }
  return JoinRows(rows);
}

std::string ReadRankInk(const Framebuffer& fb, const InclusiveRect& box, Color ink) {
  std::vector<std::string> rows;
  for (int32_t y = box.top; y <= box.bottom; ++y) {
    std::string row;
    for (int32_t x = box.left; x <= box.right; ++x) row += Near(fb.At(x, y), ink, 65) ? '#' : '.';
    rows.push_back(row);
  }
  return FirstGlyph(rows);
}

}  // namespace

std::string JoinRows(const std::vector<std::string>& rows) {
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out += '/';
    out += rows[i];
  }
  return out;
}

Picture Cut(const Framebuffer& fb, const InclusiveRect& rect) {
  Picture picture{rect.Width(), rect.Height(), {}};
  for (int32_t y = rect.top; y <= rect.bottom; ++y) {
    for (int32_t x = rect.left; x <= rect.right; ++x) picture.pixels.push_back(fb.At(x, y));
  }
  return picture;
}

bool Near(Color a, Color b, int tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
  }
  return true;
}

int CountColor(const Framebuffer& fb, const InclusiveRect& rect, Color color, int tolerance) {
  int count = 0;
  for (int32_t y = rect.top; y <= rect.bottom; ++y) {
    for (int32_t x = rect.left; x <= rect.right; ++x) count += Near(fb.At(x, y), color, tolerance);
  }
  return count;
}

Point FindTemplate(const Framebuffer& fb, const InclusiveRect& area, const Picture& templ,
                   int tolerance, int allowedMisses) {
  for (int32_t top = area.top; top + templ.height - 1 <= area.bottom; ++top) {
    for (int32_t left = area.left; left + templ.width - 1 <= area.right; ++left) {
      int misses = 0;
      for (int32_t y = 0; y < templ.height && misses <= allowedMisses; ++y) {
        for (int32_t x = 0; x < templ.width && misses <= allowedMisses; ++x) {
          if (!Near(fb.At(left + x, top + y), templ.At(x, y), tolerance)) ++misses;
        }
      }
      if (misses <= allowedMisses) return {left + templ.width / 2, top + templ.height / 2};
    }
  }
  return {-1, -1};
}

std::vector<ProbedCard> WalkPile(const Framebuffer& page, int pile, const Picture& cardEdge) {
  const int32_t d = kPileSpacing * pile;
  const InclusiveRect strip = {kAnchorX - 4 + d, kAnchorY + 19, kAnchorX + 23 + d, kAnchorY + 376};
  Framebuffer spoiled = page;
  std::vector<ProbedCard> cards;
  for (;;) {
    const Point m = FindTemplate(spoiled, strip, cardEdge, 40);
    if (m.x < 0 || cards.size() > 60) break;
    StrokeRect(spoiled, {m.x - 1, m.y - 1, m.x + 6, m.y + 1}, MakeColor(0, 255, 0));
    ProbedCard card;
    card.edgeCentre = m;
    const InclusiveRect rankBox = {m.x - 4, m.y + 1, m.x + 11, m.y + 20};
    card.rankInk = ReadRankInk(page, rankBox, MakeColor(0, 0, 0));
    if (card.rankInk.empty()) {
      card.rankInk = ReadRankInk(page, rankBox, MakeColor(204, 0, 0));
      card.redRank = !card.rankInk.empty();
    }
    const InclusiveRect suitBox = {m.x + 39, m.y, m.x + 64, m.y + 21};
    const struct {
      char suit;
      Color color;
      int tolerance;
    } kSuits[] = {{'S', MakeColor(44, 53, 44), 5},
                  {'C', MakeColor(18, 40, 51), 7},
                  {'H', MakeColor(217, 41, 22), 10},
                  {'D', MakeColor(218, 54, 54), 10}};
    for (const auto& s : kSuits) {
      if (CountColor(page, suitBox, s.color, s.tolerance) >= 5) {
        card.suit = s.suit;
        break;
      }
    }
    card.marked =
        CountColor(page, {m.x + 14, m.y + 38, m.x + 38, m.y + 56}, MakeColor(197, 128, 0), 5) > 0;
    cards.push_back(card);
  }
  return cards;
}

}  // namespace morvane::practice::testing
