#include "ui/bitmap_canvas.h"

#include <gtest/gtest.h>

#include "tests/ui/picture_compare.h"

namespace morvane {
namespace {

using test::DifferenceBox;
using test::IsEmptyBox;
using test::SolidBitmap;

constexpr Color kGrey = MakeColor(40, 40, 40);
constexpr Color kRed = MakeColor(255, 0, 0);
constexpr Color kBlue = MakeColor(0, 0, 255);
constexpr Color kWhite = MakeColor(255, 255, 255);

BitmapCanvas GreyCanvas(int32_t w, int32_t h) {
  BitmapCanvas canvas(Size{w, h});
  canvas.Pixels().Fill(kGrey);
  return canvas;
}

// A 24-bit picture whose pixel (x, y) has red x and green y.
Bitmap Gradient(int32_t w, int32_t h) {
  Bitmap b = Bitmap::Create(w, h, 24);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) b.SetPixel(x, y, MakeColor(uint8_t(x), uint8_t(y), 7));
  }
  return b;
}

TEST(BitmapCanvasTest, DrawBitmapCopiesTheBlockFromItsSourceOrigin) {
  BitmapCanvas canvas = GreyCanvas(20, 20);
  canvas.DrawBitmap(Gradient(30, 30), Point{5, 8}, Point{2, 3}, Size{4, 6});
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 20; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 3 && y < 9;
      const Color expected = inside ? MakeColor(uint8_t(x - 2 + 5), uint8_t(y - 3 + 8), 7) : kGrey;
      ASSERT_EQ(canvas.Pixels().GetPixel(x, y) & 0xFFFFFF, expected) << x << "," << y;
    }
  }
}

TEST(BitmapCanvasTest, DrawBitmapLeavesTheSurfaceWhereTheBlockLeavesTheSourceAndClips) {
  BitmapCanvas canvas = GreyCanvas(10, 10);
  // Source block starts 2 left of the picture and runs 3 below it; destination starts off-canvas.
  canvas.DrawBitmap(Gradient(4, 4), Point{-2, 1}, Point{-1, 5}, Size{8, 6});
  EXPECT_EQ(canvas.Pixels().GetPixel(0, 5), kGrey);  // source x -1
  EXPECT_EQ(canvas.Pixels().GetPixel(1, 5) & 0xFFFFFF, MakeColor(0, 1, 7));
  EXPECT_EQ(canvas.Pixels().GetPixel(4, 7) & 0xFFFFFF, MakeColor(3, 3, 7));
  EXPECT_EQ(canvas.Pixels().GetPixel(5, 7), kGrey);  // source x 4: outside
  EXPECT_EQ(canvas.Pixels().GetPixel(1, 8), kGrey);  // source y 4: outside
}

TEST(BitmapCanvasTest, AllWhitePictureDrawnTransparentLeavesTheSurfaceUnchanged) {
  BitmapCanvas canvas(Size{12, 12});
  canvas.DrawBitmap(Gradient(12, 12), Point{0, 0}, Point{0, 0}, Size{12, 12});
  const Bitmap before = canvas.Pixels().Clone();
  canvas.DrawTransparent(SolidBitmap(8, 8, kWhite, 24), Point{2, 2});
  canvas.StretchBitmap(SolidBitmap(8, 8, kWhite, 24), Point{0, 0}, Size{12, 12},
                       WhitePixels::kTransparent);
  EXPECT_TRUE(IsEmptyBox(DifferenceBox(before, canvas.Pixels())));
}

TEST(BitmapCanvasTest, TransparentDrawingReplacesOnlyTheNonWhitePixels) {
  Bitmap image = SolidBitmap(3, 3, kWhite, 24);
  image.SetPixel(1, 1, kRed);
  image.SetPixel(2, 0, MakeColor(255, 255, 254));  // almost white is ink
  BitmapCanvas canvas = GreyCanvas(6, 6);
  canvas.DrawTransparent(image, Point{2, 2});
  EXPECT_EQ(canvas.Pixels().GetPixel(3, 3) & 0xFFFFFF, kRed);
  EXPECT_EQ(canvas.Pixels().GetPixel(4, 2) & 0xFFFFFF, MakeColor(255, 255, 254));
  EXPECT_EQ(canvas.Pixels().GetPixel(2, 2), kGrey);
  EXPECT_EQ(canvas.Pixels().GetPixel(4, 4), kGrey);
}

TEST(BitmapCanvasTest, StretchAtOwnSizeIsACopy) {
  BitmapCanvas a = GreyCanvas(16, 16);
  BitmapCanvas b = GreyCanvas(16, 16);
  a.StretchBitmap(Gradient(10, 7), Point{3, 4}, Size{10, 7}, WhitePixels::kOpaque);
  b.DrawBitmap(Gradient(10, 7), Point{0, 0}, Point{3, 4}, Size{10, 7});
  EXPECT_TRUE(IsEmptyBox(DifferenceBox(a.Pixels(), b.Pixels())));
}

TEST(BitmapCanvasTest, HalvingAveragesEachTwoByTwoBlock) {
  // Columns alternate red and blue: every 2 x 2 block averages to half of each.
  Bitmap stripes = Bitmap::Create(8, 4, 24);
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 8; ++x) stripes.SetPixel(x, y, x % 2 == 0 ? kRed : kBlue);
  }
  BitmapCanvas canvas = GreyCanvas(6, 4);
  canvas.StretchBitmap(stripes, Point{1, 1}, Size{4, 2}, WhitePixels::kOpaque);
  for (int32_t y = 1; y < 3; ++y) {
    for (int32_t x = 1; x < 5; ++x) {
      EXPECT_EQ(canvas.Pixels().GetPixel(x, y) & 0xFFFFFF, MakeColor(128, 0, 128)) << x << "," << y;
    }
  }
  EXPECT_EQ(canvas.Pixels().GetPixel(5, 1), kGrey);
  EXPECT_EQ(canvas.Pixels().GetPixel(1, 3), kGrey);
}

TEST(BitmapCanvasTest, StretchedWhiteStaysTransparent) {
  // Left half white, right half red, scaled down by 3.
  Bitmap image = SolidBitmap(12, 6, kWhite, 24);
  for (int32_t y = 0; y < 6; ++y) {
    for (int32_t x = 6; x < 12; ++x) image.SetPixel(x, y, kRed);
  }
  BitmapCanvas canvas = GreyCanvas(4, 2);
  canvas.StretchBitmap(image, Point{0, 0}, Size{4, 2}, WhitePixels::kTransparent);
  EXPECT_EQ(canvas.Pixels().GetPixel(0, 0), kGrey);
  EXPECT_EQ(canvas.Pixels().GetPixel(1, 1), kGrey);
  EXPECT_EQ(canvas.Pixels().GetPixel(2, 0) & 0xFFFFFF, kRed);
  EXPECT_EQ(canvas.Pixels().GetPixel(3, 1) & 0xFFFFFF, kRed);

  // Mixed blocks: half white or more shows through, less is drawn as the average.
  Bitmap mixed = SolidBitmap(4, 1, kWhite, 24);
  mixed.SetPixel(1, 0, kRed);
  mixed.SetPixel(2, 0, kRed);
  mixed.SetPixel(3, 0, kRed);
  Bitmap wide = SolidBitmap(3, 1, kWhite, 24);
  wide.SetPixel(2, 0, kRed);
  BitmapCanvas small = GreyCanvas(2, 2);
  small.StretchBitmap(mixed, Point{0, 0}, Size{2, 1}, WhitePixels::kTransparent);
  small.StretchBitmap(wide, Point{0, 1}, Size{1, 1}, WhitePixels::kTransparent);
  EXPECT_EQ(small.Pixels().GetPixel(0, 0), kGrey);  // white and red: half white
  EXPECT_EQ(small.Pixels().GetPixel(1, 0) & 0xFFFFFF, kRed);
  EXPECT_EQ(small.Pixels().GetPixel(0, 1), kGrey);  // two whites of three
  small.StretchBitmap(mixed, Point{0, 1}, Size{1, 1}, WhitePixels::kTransparent);
  EXPECT_EQ(small.Pixels().GetPixel(0, 1) & 0xFFFFFF, MakeColor(255, 64, 64));  // one of four
}

TEST(BitmapCanvasTest, FillExcludesRightAndBottomAndClips) {
  BitmapCanvas canvas = GreyCanvas(8, 8);
  canvas.Fill(Rect{-3, 2, 4, 5}, kBlue);
  EXPECT_EQ(DifferenceBox(GreyCanvas(8, 8).Pixels(), canvas.Pixels()), (InclusiveRect{0, 2, 3, 4}));
  canvas.Fill(Rect{6, 6, 20, 20}, kBlue);  // clipped, no write past the surface
  EXPECT_EQ(canvas.Pixels().GetPixel(7, 7) & 0xFFFFFF, kBlue);
}

struct TextCase {
  const char* name;
  HorizontalAlign horizontal;
  VerticalAlign vertical;
  const char* text;
  Rect box;
};

class BitmapCanvasTextTest : public ::testing::TestWithParam<TextCase> {};

// The ink of a text lies inside its box, starts at the edge its alignment names, and has the width
// of the text.
TEST_P(BitmapCanvasTextTest, InkLiesInsideTheBoxAtItsAlignment) {
  const TextCase& c = GetParam();
  TextFormat format;
  format.font = FontSpec{"Arial", -13, 400, false};
  format.color = kWhite;
  format.horizontal = c.horizontal;
  format.vertical = c.vertical;
  BitmapCanvas canvas = GreyCanvas(120, 60);
  canvas.DrawText(c.text, c.box, format);
  const InclusiveRect ink = DifferenceBox(GreyCanvas(120, 60).Pixels(), canvas.Pixels());
  ASSERT_FALSE(IsEmptyBox(ink));
  EXPECT_GE(ink.left, c.box.left);
  EXPECT_GE(ink.top, c.box.top);
  EXPECT_LT(ink.right, c.box.right);
  EXPECT_LT(ink.bottom, c.box.bottom);
  const int32_t advance = BitmapCanvas::CharAdvance(format.font);
  const int32_t width = advance * static_cast<int32_t>(std::string_view(c.text).size());
  const int32_t line = BitmapCanvas::LineHeight(format.font);
  switch (c.horizontal) {
    case HorizontalAlign::kLeft:
      EXPECT_EQ(ink.left, c.box.left);
      break;
    case HorizontalAlign::kRight:
      EXPECT_GE(ink.right, c.box.right - 2);
      break;
    case HorizontalAlign::kCenter:
      EXPECT_NEAR(ink.left - c.box.left, c.box.right - 1 - ink.right, 2);
      break;
  }
  EXPECT_EQ(ink.Width(), width - 1);
  switch (c.vertical) {
    case VerticalAlign::kTop:
      EXPECT_LT(ink.top - c.box.top, line / 2);
      break;
    case VerticalAlign::kBottom:
      EXPECT_LT(c.box.bottom - ink.bottom, line / 2);
      break;
    case VerticalAlign::kCenter:
      EXPECT_NEAR(ink.top - c.box.top, c.box.bottom - 1 - ink.bottom, 2);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, BitmapCanvasTextTest,
    ::testing::Values(
        TextCase{
            "LeftTop", HorizontalAlign::kLeft, VerticalAlign::kTop, "Games: 3", {5, 4, 110, 30}},
        TextCase{"RightBottom",
                 HorizontalAlign::kRight,
                 VerticalAlign::kBottom,
                 "Wins",
                 {10, 10, 100, 50}},
        TextCase{
            "Centred", HorizontalAlign::kCenter, VerticalAlign::kCenter, "ab c", {0, 0, 120, 60}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(BitmapCanvasTest, TextIsClippedToItsBox) {
  TextFormat format;
  format.font = FontSpec{"Arial", -13, 400, false};
  format.color = kWhite;
  BitmapCanvas canvas = GreyCanvas(200, 40);
  const Rect box{10, 10, 41, 18};  // cuts the sixth character and the bottom of every one
  canvas.DrawText("a long line that does not fit", box, format);
  const InclusiveRect ink = DifferenceBox(GreyCanvas(200, 40).Pixels(), canvas.Pixels());
  ASSERT_FALSE(IsEmptyBox(ink));
  EXPECT_EQ(ink.right, box.right - 1);
  EXPECT_EQ(ink.bottom, box.bottom - 1);
  // An empty rectangle or an empty text draws nothing.
  BitmapCanvas other = GreyCanvas(20, 20);
  other.DrawText("x", Rect{5, 5, 5, 15}, format);
  other.DrawText("", Rect{0, 0, 20, 20}, format);
  EXPECT_TRUE(IsEmptyBox(DifferenceBox(GreyCanvas(20, 20).Pixels(), other.Pixels())));
}

}  // namespace
}  // namespace morvane
