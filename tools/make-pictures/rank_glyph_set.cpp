#include "tools/make-pictures/rank_glyph_set.h"

#include <array>
#include <map>

#include "imaging/capture.h"
#include "imaging/glyph_table.h"
#include "imaging/text_recog.h"
#include "practice/layout.h"
#include "practice/page_renderer.h"
#include "practice/rank_glyphs.h"
#include "practice/suit_shapes.h"
#include "tools/make-pictures/practice_pages.h"
#include "tools/make-pictures/raster.h"

namespace morvane::pictures {

using namespace morvane::practice;

namespace {

constexpr Color kPaper = MakeColor(255, 255, 255);

int RankValue(char rank) {
  const std::string_view order = "23456789TJQKA";
  return static_cast<int>(order.find(rank)) + 2;
}

}  // namespace

std::optional<GlyphRuns> CutFirstGlyph(const Bitmap& image, const InclusiveRect& box, Color ink) {
  Bitmap region;
  CopyBitmapRegion(image, box, region);
  Bitmap twoColour;
  Binarize(region, ink, kPaper, twoColour, kRankInkTolerance);
  const TextRecog columns;
  const int32_t start = columns.FindGlyphStart(twoColour, 0, ink);
  if (start < 0) return std::nullopt;
  const int32_t end = columns.FindGlyphEnd(twoColour, start + 1, ink);
  if (end < 0) return std::nullopt;
  const Rect inked{start, 0, end, twoColour.Height() - 1};
  Point top;
  Point bottom;
  if (!FindColorPixel(twoColour, ink, top, inked, false) ||
      !FindColorPixel(twoColour, ink, bottom, inked, true) || top.y < 0 || bottom.y < 0) {
    return std::nullopt;
  }
  Bitmap glyph;
  CopyBitmapRegion(twoColour, {start, top.y, end, bottom.y}, glyph);
  return EncodeGlyphRuns(glyph, kPaper);
}

std::optional<GlyphSetSource> MakeRankGlyphSet(std::string& error) {
  GlyphSetSource set{kCardRankGlyphSet, kRankThreshold, {}};
  std::map<char, int> seen;
  for (char rank : kRankTableOrder) {
    const int drawing = seen[rank]++;
    const std::size_t drawings = RankDrawings(rank).size();
    if (static_cast<std::size_t>(drawing) >= drawings) {
      error = std::string("the practice game has no drawing ") + std::to_string(drawing) +
              " of rank " + rank;
      return std::nullopt;
    }
    // The first suit whose cards show that drawing.
    int suitIndex = 0;
    while (suitIndex < 4 && DrawingIndex(rank, static_cast<Suit>(suitIndex)) != drawing) {
      ++suitIndex;
    }
    if (suitIndex == 4) {
      error = std::string("no suit shows drawing ") + std::to_string(drawing) + " of rank " + rank;
      return std::nullopt;
    }
    const Suit suit = static_cast<Suit>(suitIndex);
    const PlayingCard card{RankValue(rank), suit, false};
    const Bitmap page = ToBitmap(RenderPage(GamePosition({CardPile{card}, {}, {}, {}})));
    // The reader's rank box, placed from the card edge's match centre as the reader finds it.
    const InclusiveRect cardRect = CardRect(0, 0, 1);
    const Point edge{cardRect.left + 7, cardRect.top + 1};
    const InclusiveRect box{edge.x - 4, edge.y + 1, edge.x + 11, edge.y + 20};
    std::optional<GlyphRuns> glyph = CutFirstGlyph(page, box, RankInk(suit));
    if (!glyph) {
      error = std::string("no glyph in the rank box of ") + rank;
      return std::nullopt;
    }
    set.references.push_back({rank, std::move(*glyph)});
  }
  return set;
}

}  // namespace morvane::pictures
