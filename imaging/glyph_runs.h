// Run-length form of a glyph image and the overlap score that compares a glyph with a reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/bitmap.h"
#include "platform/geometry.h"

namespace morvane {

// A glyph's rows from the top, each the lengths of its alternating runs from the left: background
// runs at even positions, ink runs at odd ones. A row that begins with ink begins with a background
// run of length 0. Rows are kept apart explicitly, so zero-length runs never end a row.
class GlyphRuns {
 public:
  // Appends one row; negative lengths count as 0.
  void AddRow(std::span<const int32_t> runs);

  std::size_t RowCount() const { return rowEnds_.size(); }
  std::span<const int32_t> Row(std::size_t k) const;
  int64_t InkCount() const { return ink_; }

  friend bool operator==(const GlyphRuns&, const GlyphRuns&) = default;

 private:
  std::vector<int32_t> runs_;
  std::vector<std::size_t> rowEnds_;
  int64_t ink_ = 0;
};

// Encodes a glyph image: a pixel is background when its blue, green and red equal the background
// colour's exactly, ink otherwise. A null bitmap gives a glyph without rows.
GlyphRuns EncodeGlyphRuns(const Bitmap& glyph, Color background);

// The glyph's run-length vector: every row's runs followed by 0, and -1 after the last row.
std::vector<int32_t> RunLengthVector(const GlyphRuns& glyph);

// The score of O ink pixels in common against max(A, B), computed in single precision as the
// reader always has: float(O) / float(max) * 100 in float, truncated. 0 when A and B are both 0.
int32_t GlyphScore(int64_t overlap, int64_t referenceInk, int64_t glyphInk);

// Scores a glyph against a reference given as table rows (each row's runs ended by 0), the two laid
// on each other at their top-left corners. Walks both run sequences in lockstep: the cost follows
// the number of runs, not of pixels.
int32_t ScoreGlyph(const GlyphRuns& glyph, std::span<const int32_t> referenceRows);

}  // namespace morvane
