// Colour counting, colour search, two-colour reduction and frame drawing.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "imaging/capture.h"
#include "platform/port.h"
#include "platform/sim/sim_platform.h"

namespace morvane {
namespace {

constexpr Color kRed = MakeColor(200, 10, 10);
constexpr Color kWhite = MakeColor(255, 255, 255);
constexpr Color kBlack = MakeColor(0, 0, 0);

class PixelPrimitivesTest : public ::testing::Test {};

using PointSet = std::set<std::pair<int32_t, int32_t>>;

PointSet PixelsOfColor(const Bitmap& bitmap, Color color) {
  PointSet found;
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.GetPixel(x, y) == color) found.insert({x, y});
    }
  }
  return found;
}

TEST_F(PixelPrimitivesTest, DrawFramePaintsExactlyTheBorder) {
  for (int bits : {24, 32, 8}) {
    Bitmap bitmap = Bitmap::Create(8, 7, bits);
    if (bits == 8) bitmap.Palette()[9] = kFramePenColor;
    DrawFrameOnBitmap(bitmap, InclusiveRect{2, 2, 5, 4});
    const PointSet expected = {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {2, 3},
                               {5, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 4}};
    EXPECT_EQ(PixelsOfColor(bitmap, kFramePenColor), expected) << bits;
  }
}

TEST_F(PixelPrimitivesTest, DrawFrameIsClippedAndSafe) {
  Bitmap bitmap = Bitmap::Create(4, 3);
  DrawFrameOnBitmap(bitmap, InclusiveRect{-1, -1, 2, 5});  // only the right edge lies inside
  EXPECT_EQ(PixelsOfColor(bitmap, kFramePenColor), (PointSet{{2, 0}, {2, 1}, {2, 2}}));

  Bitmap single = Bitmap::Create(3, 3);
  DrawFrameOnBitmap(single, InclusiveRect{1, 1, 1, 1});
  EXPECT_EQ(PixelsOfColor(single, kFramePenColor), (PointSet{{1, 1}}));

  Bitmap untouched = Bitmap::Create(3, 3);
  DrawFrameOnBitmap(untouched, InclusiveRect{5, 5, 9, 9});
  DrawFrameOnBitmap(untouched, InclusiveRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
  EXPECT_TRUE(PixelsOfColor(untouched, kFramePenColor).empty());

  Bitmap null;
  DrawFrameOnBitmap(null, InclusiveRect{0, 0, 1, 1});
  EXPECT_TRUE(null.IsNull());
}

TEST_F(PixelPrimitivesTest, CountColorPixelsByTolerance) {
  Bitmap bitmap = Bitmap::Create(5, 3, 32);
  bitmap.Fill(kWhite);
  bitmap.SetPixel(0, 0, kRed);
  bitmap.SetPixel(4, 2, MakeColor(205, 5, 10));   // within 5 of red
  bitmap.SetPixel(2, 1, MakeColor(206, 10, 10));  // 6 away in red
  EXPECT_EQ(CountColorPixels(bitmap, kRed, 0), 1);
  EXPECT_EQ(CountColorPixels(bitmap, kRed, 5), 2);
  EXPECT_EQ(CountColorPixels(bitmap, kRed, 6), 3);
  EXPECT_EQ(CountColorPixels(bitmap, kRed, 255), 15);
  EXPECT_EQ(CountColorPixels(bitmap, kRed, -1), 0);
  EXPECT_EQ(CountColorPixels(Bitmap(), kRed, 255), 0);

  // 24-bit rows with padding, and palette images through their palette.
  Bitmap odd = Bitmap::Create(3, 2, 24);
  odd.Fill(kRed);
  EXPECT_EQ(CountColorPixels(odd, kRed, 0), 6);
  Bitmap palette = Bitmap::Create(9, 2, 4);
  palette.Palette()[2] = kRed;
  palette.SetPixel(8, 1, kRed);
  palette.SetPixel(0, 0, kRed);
  EXPECT_EQ(CountColorPixels(palette, kRed, 0), 2);
  EXPECT_EQ(CountColorPixels(palette, kBlack, 0), 16);
}

TEST_F(PixelPrimitivesTest, CountColorInRegionReadsSnapshotOrScreen) {
  SimPlatform sim(20, 20);
  ScopedPlatform use(sim);
  sim.Screen().FillRect(InclusiveRect{0, 0, 3, 3}, kRed);
  Imaging().windowSnapshot = Bitmap::Create(10, 10);
  Imaging().windowSnapshot.SetPixel(1, 1, kRed);
  EXPECT_EQ(CountColorInRegion(0x4242, kRed, InclusiveRect{0, 0, 4, 4}, 0), 1);
  EXPECT_EQ(CountColorInRegion(sim.DesktopWindow(), kRed, InclusiveRect{0, 0, 4, 4}, 0), 16);
  EXPECT_EQ(CountColorInRegion(sim.DesktopWindow(), kRed, InclusiveRect{4, 4, 3, 3}, 255), 0);
}

// A 6 x 5 image with red at (4,1), (1,3) and (3,3).
Bitmap SearchImage(int bits) {
  Bitmap bitmap = Bitmap::Create(6, 5, bits);
  if (bits <= 8) {
    bitmap.Palette()[0] = kWhite;
    bitmap.Palette()[1] = kRed;
  }
  bitmap.Fill(kWhite);
  bitmap.SetPixel(4, 1, kRed);
  bitmap.SetPixel(1, 3, kRed);
  bitmap.SetPixel(3, 3, kRed);
  return bitmap;
}

struct FindCase {
  const char* name;
  Rect rect;
  bool fromBottom;
  bool found;
  Point expected;  // (-1,-1) for none; (7,7) stands for "out untouched"
};

class FindColorPixelTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindColorPixelTest, ClippingDirectionAndResult) {
  const FindCase& c = GetParam();
  for (int bits : {32, 24, 4, 1}) {
    Point out{7, 7};
    EXPECT_EQ(FindColorPixel(SearchImage(bits), kRed, out, c.rect, c.fromBottom), c.found)
        << c.name << " bits " << bits;
    EXPECT_EQ(out, c.expected) << c.name << " bits " << bits;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindColorPixelTest,
    ::testing::Values(
        FindCase{"from_top", {0, 0, 6, 5}, false, true, {4, 1}},
        FindCase{"from_bottom_leftmost", {0, 0, 6, 5}, true, true, {1, 3}},
        FindCase{"right_exclusive", {0, 0, 4, 2}, false, false, {-1, -1}},
        FindCase{"right_includes_column", {0, 0, 5, 2}, false, true, {4, 1}},
        FindCase{"bottom_exclusive", {0, 2, 6, 3}, true, false, {-1, -1}},
        FindCase{"left_skips_column", {2, 3, 6, 5}, false, true, {3, 3}},
        FindCase{"clipped_to_image", {0, 2, 100, 100}, true, true, {1, 3}},
        FindCase{"left_at_width", {6, 0, 9, 5}, false, false, {7, 7}},
        FindCase{"top_beyond_height", {0, 9, 6, 12}, false, false, {7, 7}},
        FindCase{"negative_clamped", {-4, -4, 6, 5}, false, true, {4, 1}},
        FindCase{"empty_rect", {3, 3, 3, 3}, false, false, {-1, -1}},
        FindCase{"inverted_rect", {5, 4, 1, 1}, false, false, {-1, -1}},
        FindCase{"huge", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, true, true, {1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PixelPrimitivesTest, FindColorPixelUsesMatchToleranceAndSearchesExactBlock) {
  Bitmap bitmap = Bitmap::Create(10, 10);
  bitmap.SetPixel(4, 4, MakeColor(10, 0, 0));
  bitmap.SetPixel(5, 5, MakeColor(10, 0, 0));  // column 5 / row 5 lie outside {0,0,5,5}
  Point out;
  EXPECT_FALSE(FindColorPixel(bitmap, MakeColor(12, 0, 0), out, Rect{0, 0, 5, 5}, false));
  Imaging().matchTolerance = 2;
  EXPECT_TRUE(FindColorPixel(bitmap, MakeColor(12, 0, 0), out, Rect{0, 0, 5, 5}, true));
  EXPECT_EQ(out, (Point{4, 4}));
  // Black everywhere else: the search with tolerance 2 for black finds (0,0) first.
  EXPECT_TRUE(FindColorPixel(bitmap, kBlack, out, Rect{0, 0, 5, 5}, false));
  EXPECT_EQ(out, (Point{0, 0}));

  Point untouched{3, 3};
  EXPECT_FALSE(FindColorPixel(Bitmap(), kBlack, untouched, Rect{0, 0, 5, 5}, false));
  EXPECT_EQ(untouched, (Point{3, 3}));
}

TEST_F(PixelPrimitivesTest, BinarizeProducesTwoColourTwentyFourBitCopy) {
  const Color nearRed = MakeColor(203, 10, 10);
  const Color background = MakeColor(250, 251, 252);
  for (int bits : {32, 24, 8}) {
    Bitmap source = Bitmap::Create(5, 2, bits);
    if (bits == 8) {
      source.Palette()[0] = kWhite;
      source.Palette()[1] = kRed;
      source.Palette()[2] = nearRed;
    }
    source.Fill(kWhite);
    source.SetPixel(0, 0, kRed);
    source.SetPixel(4, 1, nearRed);
    Bitmap out;
    ASSERT_TRUE(Binarize(source, kRed, background, out, 0)) << bits;
    ASSERT_EQ(out.BitsPerPixel(), 24);
    ASSERT_EQ(GetBitmapSize(out), (Size{5, 2}));
    EXPECT_EQ(PixelsOfColor(out, kRed), (PointSet{{0, 0}})) << bits;
    EXPECT_EQ(PixelsOfColor(out, background).size(), 9u) << bits;
    ASSERT_TRUE(Binarize(source, kRed, background, out, 3));
    EXPECT_EQ(PixelsOfColor(out, kRed), (PointSet{{0, 0}, {4, 1}})) << bits;
    EXPECT_EQ(PixelsOfColor(out, background).size(), 8u) << bits;
    EXPECT_EQ(source.GetPixel(4, 1), nearRed);  // the source is left alone
  }
}

TEST_F(PixelPrimitivesTest, BinarizeWithoutInkAndOnNullAndInPlace) {
  Bitmap source = Bitmap::Create(3, 3);
  source.Fill(kWhite);
  Bitmap out;
  EXPECT_FALSE(Binarize(source, kRed, kBlack, out, 0));
  EXPECT_EQ(PixelsOfColor(out, kBlack).size(), 9u);

  out = Bitmap::Create(2, 2);
  EXPECT_FALSE(Binarize(Bitmap(), kRed, kBlack, out, 0));
  EXPECT_TRUE(out.IsNull());

  source.SetPixel(1, 1, kRed);
  EXPECT_TRUE(Binarize(source, kRed, kBlack, source, 0));
  EXPECT_EQ(PixelsOfColor(source, kRed), (PointSet{{1, 1}}));
  EXPECT_EQ(PixelsOfColor(source, kBlack).size(), 8u);
}

}  // namespace
}  // namespace morvane
