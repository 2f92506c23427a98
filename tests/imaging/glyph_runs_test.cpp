#include "imaging/glyph_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

#include "glyph_art.h"
#include "imaging/text_recog.h"

namespace morvane {
namespace {

using testing::ArtReference;
using testing::GlyphArt;
using testing::GlyphBitmap;
using testing::kArtJ;
using testing::kArtK;
using testing::MakeGlyphTable;

constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);

// Table rows of a reference: its entries without the trailing character code.
std::vector<int32_t> RowsOf(std::vector<int32_t> reference) {
  reference.pop_back();
  return reference;
}

TEST(GlyphRunsEncoding, RowsFromTheTopBackgroundRunFirst) {
  Bitmap glyph = Bitmap::Create(4, 3, 24);
  glyph.Fill(kWhite);
  glyph.SetPixel(1, 0, kBlack);
  glyph.SetPixel(2, 0, kBlack);
  glyph.SetPixel(0, 2, MakeColor(200, 200, 200));  // anything but the background is ink
  glyph.SetPixel(3, 2, MakeColor(255, 255, 254));
  const std::vector<int32_t> expected = {1, 2, 1, 0,  //
                                         4, 0,        //
                                         0, 1, 2, 1, 0, -1};
  EXPECT_EQ(RunLengthVector(EncodeGlyphRuns(glyph, kWhite)), expected);
}

TEST(GlyphRunsEncoding, PaletteAndThirtyTwoBitGlyphsEncodeAlike) {
  for (const int bits : {32, 24, 8, 4, 1}) {
    Bitmap glyph = Bitmap::Create(5, 2, bits);
    if (bits <= 8) {
      glyph.Palette()[0] = kWhite;
      glyph.Palette()[1] = kBlack;
    }
    glyph.Fill(kWhite);
    glyph.SetPixel(2, 1, kBlack);
    glyph.SetPixel(3, 1, kBlack);
    const std::vector<int32_t> expected = {5, 0, 2, 2, 1, 0, -1};
    EXPECT_EQ(RunLengthVector(EncodeGlyphRuns(glyph, kWhite)), expected) << bits << " bits";
  }
}

TEST(GlyphRunsEncoding, NullBitmapHasNoRows) {
  const GlyphRuns runs = EncodeGlyphRuns(Bitmap(), kWhite);
  EXPECT_EQ(runs.RowCount(), 0u);
  EXPECT_EQ(RunLengthVector(runs), std::vector<int32_t>{-1});
}

TEST(GlyphRunsEncoding, DrawnGlyphMatchesItsReferenceRows) {
  for (const GlyphArt* art : {&kArtK, &kArtJ, &testing::kArtOne, &testing::kArtZero}) {
    std::vector<int32_t> expected = RowsOf(ArtReference(*art, 'x'));
    expected.push_back(-1);
    EXPECT_EQ(RunLengthVector(EncodeGlyphRuns(GlyphBitmap(*art, kBlack, kWhite), kWhite)),
              expected);
  }
}

struct ScoreCase {
  int64_t overlap, referenceInk, glyphInk;
  int32_t score;
};
void PrintTo(const ScoreCase& c, std::ostream* os) {
  *os << "O " << c.overlap << ", A " << c.referenceInk << ", B " << c.glyphInk;
}

class GlyphScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(GlyphScoreTest, SinglePrecisionTruncated) {
  const ScoreCase& c = GetParam();
  EXPECT_EQ(GlyphScore(c.overlap, c.referenceInk, c.glyphInk), c.score);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlyphScoreTest,
                         ::testing::Values(ScoreCase{53, 100, 60, 52}, ScoreCase{59, 60, 100, 58},
                                           ScoreCase{65, 100, 65, 65}, ScoreCase{54, 100, 54, 54},
                                           ScoreCase{64, 100, 100, 64},
                                           ScoreCase{100, 100, 100, 100}, ScoreCase{1, 3, 1, 33},
                                           ScoreCase{2, 3, 2, 66}, ScoreCase{0, 0, 0, 0},
                                           ScoreCase{0, 10, 0, 0}));

TEST(GlyphScore, IdenticalGlyphScoresHundred) {
  for (const GlyphArt* art : {&kArtK, &kArtJ}) {
    const GlyphRuns glyph = EncodeGlyphRuns(GlyphBitmap(*art, kBlack, kWhite), kWhite);
    EXPECT_EQ(ScoreGlyph(glyph, RowsOf(ArtReference(*art, 'x'))), 100);
  }
}

// The overlap score worked out pixel by pixel, the slow way.
int32_t PixelScore(const std::vector<std::vector<bool>>& a,
                   const std::vector<std::vector<bool>>& b) {
  int64_t inkA = 0;
  int64_t inkB = 0;
  int64_t overlap = 0;
  for (const auto& row : a) inkA += std::count(row.begin(), row.end(), true);
  for (const auto& row : b) inkB += std::count(row.begin(), row.end(), true);
  for (std::size_t y = 0; y < std::min(a.size(), b.size()); ++y) {
    for (std::size_t x = 0; x < std::min(a[y].size(), b[y].size()); ++x)
      overlap += a[y][x] && b[y][x];
  }
  return GlyphScore(overlap, inkA, inkB);
}

std::vector<std::vector<bool>> RandomPixels(std::mt19937& rng, bool blankSides) {
  const int32_t width = std::uniform_int_distribution<int32_t>(1, 13)(rng);
  const int32_t height = std::uniform_int_distribution<int32_t>(1, 16)(rng);
  const double density = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
  std::bernoulli_distribution ink(density);
  std::vector<std::vector<bool>> pixels(height, std::vector<bool>(width));
  for (auto& row : pixels) {
    for (int32_t x = 0; x < width; ++x)
      row[x] = ink(rng) && !(blankSides && (x == 0 || x == width - 1));
  }
  return pixels;
}

Bitmap ToBitmap(const std::vector<std::vector<bool>>& pixels) {
  Bitmap bitmap =
      Bitmap::Create(static_cast<int32_t>(pixels[0].size()), static_cast<int32_t>(pixels.size()));
  for (std::size_t y = 0; y < pixels.size(); ++y) {
    for (std::size_t x = 0; x < pixels[y].size(); ++x) {
      bitmap.SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y),
                      pixels[y][x] ? kBlack : kWhite);
    }
  }
  return bitmap;
}

// The lockstep walk over runs equals the pixel-by-pixel overlap on random glyphs of any sizes,
// glyphs whose rows begin with ink included.
TEST(GlyphScore, LockstepWalkEqualsPixelOverlap) {
  std::mt19937 rng(20101);
  for (int i = 0; i < 3000; ++i) {
    const auto reference = RandomPixels(rng, true);
    const auto glyph = RandomPixels(rng, false);
    std::vector<int32_t> rows = RunLengthVector(EncodeGlyphRuns(ToBitmap(reference), kWhite));
    rows.pop_back();  // the -1: table rows end with their row's 0
    const int32_t score = ScoreGlyph(EncodeGlyphRuns(ToBitmap(glyph), kWhite), rows);
    ASSERT_EQ(score, PixelScore(reference, glyph)) << "case " << i;
  }
}

// A reference of 100 ink pixels (10 x 10) and a glyph holding the first n of them: the score is
// float(n) / 100 * 100 in single precision, truncated.
struct ThresholdCase {
  int32_t inkInGlyph;
  int32_t threshold;
  char expected;
};
void PrintTo(const ThresholdCase& c, std::ostream* os) {
  *os << c.inkInGlyph << " of 100 at threshold " << c.threshold;
}

class IdentifyThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(IdentifyThresholdTest, ScoreMustReachTheThreshold) {
  const ThresholdCase& c = GetParam();
  const GlyphArt block(10, std::string(10, '#'));
  const std::vector<int32_t> table = MakeGlyphTable(9, c.threshold, {ArtReference(block, 'B')});
  Bitmap glyph = Bitmap::Create(12, 10);
  glyph.Fill(kWhite);
  for (int32_t i = 0; i < c.inkInGlyph; ++i) glyph.SetPixel(1 + i % 10, i / 10, kBlack);
  TextRecog recog(table);
  recog.Init(1, 9);
  EXPECT_EQ(recog.IdentifyGlyph(glyph, kBlack, kWhite), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, IdentifyThresholdTest,
                         ::testing::Values(ThresholdCase{65, 65, 'B'}, ThresholdCase{64, 65, '.'},
                                           ThresholdCase{53, 53, '.'}, ThresholdCase{54, 53, 'B'},
                                           ThresholdCase{59, 59, '.'}, ThresholdCase{100, 100, 'B'},
                                           ThresholdCase{0, 0, '.'}));

TEST(IdentifyGlyph, BestScoreWinsAndTheEarlierOfEqualsStays) {
  const GlyphArt jackTop = testing::Rows(kArtJ, 0, 13);  // scores 90 against the whole J
  const Bitmap jack = GlyphBitmap(kArtJ, kBlack, kWhite);
  struct Case {
    std::vector<std::vector<int32_t>> references;
    char expected;
  };
  const Case cases[] = {
      {{ArtReference(kArtJ, 'A'), ArtReference(kArtJ, 'B')}, 'A'},
      {{ArtReference(jackTop, 'A'), ArtReference(kArtJ, 'B')}, 'B'},
      {{ArtReference(kArtJ, 'A'), ArtReference(jackTop, 'B')}, 'A'},
      {{ArtReference(kArtK, 'K'), ArtReference(jackTop, 'S'), ArtReference(jackTop, 'T')}, 'S'},
      {{}, '.'},
  };
  for (const Case& c : cases) {
    const std::vector<int32_t> table = MakeGlyphTable(3, 65, c.references);
    TextRecog recog(table);
    recog.Init(1, 3);
    EXPECT_EQ(recog.IdentifyGlyph(jack, kBlack, kWhite), c.expected);
  }
}

}  // namespace
}  // namespace morvane
