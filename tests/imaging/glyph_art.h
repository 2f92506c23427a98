// Glyphs drawn as text for the rank reading tests: '#' is ink, anything else background. Every row
// of one drawing has the same length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/glyph_table.h"
#include "platform/geometry.h"

namespace morvane::testing {

using GlyphArt = std::vector<std::string>;

inline const GlyphArt kArtK = {
    "#...#", "#..#.", "#..#.", "#.#..", "#.#..", "##...", "##...",
    "#.#..", "#.#..", "#..#.", "#..#.", "#...#", "#...#", "#...#",
};
// The digit 1: the first glyph of a ten, read as 'T'.
inline const GlyphArt kArtOne = {
    ".#.", "##.", ".#.", ".#.", ".#.", ".#.", ".#.",
    ".#.", ".#.", ".#.", ".#.", ".#.", ".#.", "###",
};
inline const GlyphArt kArtZero = {
    ".##.", "#..#", "#..#", "#..#", "#..#", "#..#", "#..#",
    "#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##.",
};
// The known 'J' of the card ranks: a two-pixel stroke whose foot bends to the left.
inline const GlyphArt kArtJ = {
    "..##", "..##", "..##", "..##", "..##", "..##", "..##",
    "..##", "..##", "..##", "..##", "..##", ".###", "###.",
};

inline GlyphArt Rows(const GlyphArt& art, std::size_t first, std::size_t count) {
  return GlyphArt(art.begin() + static_cast<std::ptrdiff_t>(first),
                  art.begin() + static_cast<std::ptrdiff_t>(first + count));
}

inline int32_t ArtWidth(const GlyphArt& art) {
  return art.empty() ? 0 : static_cast<int32_t>(art[0].size());
}

// Paints the ink pixels of `art` with its top-left corner at (x, y).
inline void DrawArt(Bitmap& bitmap, int32_t x, int32_t y, const GlyphArt& art, Color ink) {
  for (std::size_t r = 0; r < art.size(); ++r) {
    for (std::size_t c = 0; c < art[r].size(); ++c) {
      if (art[r][c] == '#') {
        bitmap.SetPixel(x + static_cast<int32_t>(c), y + static_cast<int32_t>(r), ink);
      }
    }
  }
}

// A bitmap of the glyph as the reader cuts it: one blank column on each side, no blank rows.
inline Bitmap GlyphBitmap(const GlyphArt& art, Color ink, Color background) {
  Bitmap bitmap = Bitmap::Create(ArtWidth(art) + 2, static_cast<int32_t>(art.size()));
  bitmap.Fill(background);
  DrawArt(bitmap, 1, 0, art, ink);
  return bitmap;
}

// The table entries of `art` as a reference glyph with blank side columns, worked out here from
// the drawing itself rather than by the encoder under test.
inline std::vector<int32_t> ArtReference(const GlyphArt& art, char character) {
  std::vector<int32_t> entries;
  for (const std::string& line : art) {
    const std::string row = "." + line + ".";
    bool ink = false;
    int32_t length = 0;
    for (const char pixel : row) {
      if ((pixel == '#') != ink) {
        entries.push_back(length);
        ink = !ink;
        length = 0;
      }
      ++length;
    }
    entries.push_back(length);
    entries.push_back(0);
  }
  entries.push_back(CharToGlyphCode(character));
  return entries;
}

// A glyph table of one set holding the given references.
inline std::vector<int32_t> MakeGlyphTable(int32_t setId, int32_t threshold,
                                           const std::vector<std::vector<int32_t>>& references) {
  std::vector<int32_t> table = {setId, threshold, 0};
  for (const auto& reference : references) {
    table.insert(table.end(), reference.begin(), reference.end());
  }
  table.push_back(kGlyphSetEnd);
  return table;
}

}  // namespace morvane::testing
