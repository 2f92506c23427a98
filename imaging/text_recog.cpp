#include "imaging/text_recog.h"

#include <algorithm>

#include "imaging/capture.h"
#include "imaging/glyph_runs.h"
#include "imaging/glyph_table.h"

namespace morvane {

namespace {

constexpr Color kRgbMask = 0x00FFFFFF;

bool ColumnHasInk(const Bitmap& image, int32_t x, Color ink) {
  const Color wanted = ink & kRgbMask;
  for (int32_t y = 0; y < image.Height(); ++y) {
    if ((image.GetPixel(x, y) & kRgbMask) == wanted) return true;
  }
  return false;
}

}  // namespace

TextRecog::TextRecog() : table_(BuiltInGlyphTable()) {}

TextRecog::TextRecog(std::span<const int32_t> glyphTable) : table_(glyphTable) {}

void TextRecog::Init(WindowHandle window, int32_t glyphSet) {
  window_ = window;
  glyphSet_ = glyphSet;
}

std::string TextRecog::ReadText(const InclusiveRect& rect, Color ink, Color background,
                                int32_t tolerance) {
  Bitmap twoColor;
  {
    Bitmap region;
    CaptureRegion(window_, rect, region);
    Binarize(region, ink, background, twoColor, tolerance);
  }
  std::string text;
  const int32_t height = twoColor.Height();
  int32_t next = 0;
  for (;;) {
    const int32_t start = FindGlyphStart(twoColor, next, ink);
    if (start < 0) break;
    const int32_t end = FindGlyphEnd(twoColor, start + 1, ink);
    if (end < 0) break;
    // Trim to the inked rows; the region's last row is never searched.
    const Rect inked{start, 0, end, height - 1};
    Point top;
    Point bottom;
    if (FindColorPixel(twoColor, ink, top, inked, false) &&
        FindColorPixel(twoColor, ink, bottom, inked, true)) {
      Bitmap glyph;
      CopyBitmapRegion(twoColor, InclusiveRect{start, top.y, end, bottom.y}, glyph);
      text += IdentifyGlyph(glyph, ink, background);
    } else {
      // The glyph's ink lies only in the last row, which the trim leaves out: nothing to compare.
      text += '.';
    }
    next = end;  // the blank column that closed this glyph opens the search for the next one
  }
  return text;
}

int32_t TextRecog::FindGlyphStart(const Bitmap& image, int32_t from, Color ink) const {
  bool blankSeen = false;
  for (int32_t c = std::max(from, 0); c < image.Width(); ++c) {
    const bool hasInk = ColumnHasInk(image, c, ink);
    if (!blankSeen) {
      blankSeen = !hasInk;
    } else if (hasInk) {
      return c - 1;
    }
  }
  return -1;
}

int32_t TextRecog::FindGlyphEnd(const Bitmap& image, int32_t from, Color ink) const {
  for (int32_t c = std::max(from, 0); c < image.Width(); ++c) {
    if (!ColumnHasInk(image, c, ink)) return c;
  }
  return -1;
}

char TextRecog::IdentifyGlyph(const Bitmap& glyph, [[maybe_unused]] Color ink,
                              Color background) const {
  const GlyphRuns runs = EncodeGlyphRuns(glyph, background);
  const auto set = FindGlyphSet(table_, glyphSet_);
  if (!set) return '.';
  int32_t best = 0;
  char character = '.';
  for (const GlyphReference& reference : set->references) {
    const int32_t score = ScoreGlyph(runs, reference.rows);
    if (score >= set->threshold && score > best) {
      best = score;
      character = reference.character;
    }
  }
  return character;
}

}  // namespace morvane
