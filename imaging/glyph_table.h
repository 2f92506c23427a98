// The glyph table that rank reading compares glyphs with: read-only 32-bit integers holding glyph
// sets one after another.
//
// A set is a header of three integers (set id, threshold in percent, 0), then its reference glyphs,
// then kGlyphSetEnd. A reference is its rows from the top, each row the lengths of its alternating
// runs from the left beginning with a background run and ended by 0, followed by the glyph's
// character code, a negative integer (see GlyphCodeToChar).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace morvane {

constexpr int32_t kGlyphSetEnd = 2000;
// The card ranks, the set that the card reader reads with.
constexpr int32_t kCardRankGlyphSet = 2010;

// -9999 is '0', -1 to -9 are '1' to '9', any other -c is the character c. A code that names no
// character (not negative, or beyond one byte) gives '.'.
char GlyphCodeToChar(int32_t code);
// The inverse; 0 (not a code) for the character 0.
int32_t CharToGlyphCode(char c);

struct GlyphReference {
  std::span<const int32_t> rows;  // run lengths, each row ended by 0; the code is not included
  char character = '.';
};

struct GlyphSet {
  int32_t id = 0;
  int32_t threshold = 0;
  std::vector<GlyphReference> references;  // in table order
};

// The set with that id, found by walking the sets from the table's start (a set id is only
// compared with set headers, never with run lengths). nullopt when the table lacks it. A truncated
// table yields the sets and references that are complete.
std::optional<GlyphSet> FindGlyphSet(std::span<const int32_t> table, int32_t setId);

// The table built into the program (imaging/glyph_table_data.inc).
std::span<const int32_t> BuiltInGlyphTable();

}  // namespace morvane
