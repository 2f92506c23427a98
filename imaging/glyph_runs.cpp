#include "imaging/glyph_runs.h"

#include <algorithm>

#include "imaging/image_buffer.h"

namespace morvane {

namespace {

// Ink pixels that two rows have in common, both rows starting at the same column.
int64_t RowOverlap(std::span<const int32_t> a, std::span<const int32_t> b) {
  int64_t overlap = 0;
  std::size_t i = 0;
  std::size_t j = 0;
  int64_t restA = a.empty() ? 0 : std::max<int32_t>(a[0], 0);
  int64_t restB = b.empty() ? 0 : std::max<int32_t>(b[0], 0);
  while (i < a.size() && j < b.size()) {
    if (restA == 0) {
      if (++i < a.size()) restA = std::max<int32_t>(a[i], 0);
      continue;
    }
    if (restB == 0) {
      if (++j < b.size()) restB = std::max<int32_t>(b[j], 0);
      continue;
    }
    const int64_t step = std::min(restA, restB);
    if ((i & 1) != 0 && (j & 1) != 0) overlap += step;
    restA -= step;
    restB -= step;
  }
  return overlap;
}

int64_t RowInk(std::span<const int32_t> row) {
  int64_t ink = 0;
  for (std::size_t i = 1; i < row.size(); i += 2) ink += std::max<int32_t>(row[i], 0);
  return ink;
}

}  // namespace

void GlyphRuns::AddRow(std::span<const int32_t> runs) {
  for (const int32_t run : runs) runs_.push_back(std::max<int32_t>(run, 0));
  rowEnds_.push_back(runs_.size());
  ink_ += RowInk(runs);
}

std::span<const int32_t> GlyphRuns::Row(std::size_t k) const {
  if (k >= rowEnds_.size()) return {};
  const std::size_t begin = k == 0 ? 0 : rowEnds_[k - 1];
  return std::span<const int32_t>(runs_).subspan(begin, rowEnds_[k] - begin);
}

GlyphRuns EncodeGlyphRuns(const Bitmap& glyph, Color background) {
  GlyphRuns runs;
  ImageBuffer image;
  if (!image.FromBitmap(glyph)) return runs;
  const int32_t width = image.Width();
  const int32_t height = image.Height();
  const uint8_t bgBlue = BlueOf(background);
  const uint8_t bgGreen = GreenOf(background);
  const uint8_t bgRed = RedOf(background);
  const bool trueColor = !image.HasPalette();
  std::vector<int32_t> row;
  for (int32_t y = 0; y < height; ++y) {
    const int32_t stored = height - 1 - y;
    const uint8_t* bits = image.Bits(stored);
    row.clear();
    bool inInk = false;
    int32_t length = 0;
    for (int32_t x = 0; x < width; ++x) {
      bool isBackground;
      if (trueColor) {
        const uint8_t* p = bits + static_cast<std::size_t>(x) * 3;
        isBackground = p[0] == bgBlue && p[1] == bgGreen && p[2] == bgRed;
      } else {
        const uint32_t entry = image.PixelColor(x, stored);  // blue in the lowest byte
        isBackground = (entry & 0xFF) == bgBlue && ((entry >> 8) & 0xFF) == bgGreen &&
                       ((entry >> 16) & 0xFF) == bgRed;
      }
      if (isBackground == inInk) {
        row.push_back(length);
        inInk = !inInk;
        length = 0;
      }
      ++length;
    }
    row.push_back(length);
    runs.AddRow(row);
  }
  return runs;
}

std::vector<int32_t> RunLengthVector(const GlyphRuns& glyph) {
  std::vector<int32_t> vector;
  for (std::size_t k = 0; k < glyph.RowCount(); ++k) {
    const auto row = glyph.Row(k);
    vector.insert(vector.end(), row.begin(), row.end());
    vector.push_back(0);
  }
  vector.push_back(-1);
  return vector;
}

int32_t GlyphScore(int64_t overlap, int64_t referenceInk, int64_t glyphInk) {
  const int64_t larger = std::max(referenceInk, glyphInk);
  if (larger <= 0) return 0;
  const float quotient = static_cast<float>(overlap) / static_cast<float>(larger);
  const float percent = quotient * 100.0f;
  return static_cast<int32_t>(percent);
}

int32_t ScoreGlyph(const GlyphRuns& glyph, std::span<const int32_t> referenceRows) {
  int64_t overlap = 0;
  int64_t referenceInk = 0;
  std::size_t k = 0;
  std::size_t pos = 0;
  while (pos < referenceRows.size()) {
    std::size_t end = pos;
    while (end < referenceRows.size() && referenceRows[end] != 0) ++end;
    const auto row = referenceRows.subspan(pos, end - pos);
    referenceInk += RowInk(row);
    if (k < glyph.RowCount()) overlap += RowOverlap(row, glyph.Row(k));
    ++k;
    pos = end + 1;
  }
  return GlyphScore(overlap, referenceInk, glyph.InkCount());
}

}  // namespace morvane
