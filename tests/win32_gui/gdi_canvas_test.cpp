// The GDI canvas draws pictures exactly as the in-memory canvas does (both front-ends and the
// tests see the same pixels), and keeps text inside its box.
#include "gui/win32/gdi_canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/bitmap_canvas.h"

namespace morvane {
namespace {

constexpr Color kWhite = MakeColor(255, 255, 255);
constexpr Color kBackground = MakeColor(20, 90, 40);

// A 9 x 7 picture with a white border and coloured inside.
Bitmap Picture() {
  Bitmap image = Bitmap::Create(9, 7, 32);
  for (int32_t y = 0; y < 7; ++y) {
    for (int32_t x = 0; x < 9; ++x) {
      const bool border = x == 0 || y == 0 || x == 8 || y == 6;
      image.SetPixel(
          x, y,
          border ? kWhite
                 : MakeColor(static_cast<uint8_t>(30 * x), static_cast<uint8_t>(40 * y), 200));
    }
  }
  return image;
}

struct DrawCase {
  const char* name;
  std::function<void(Canvas&, const Bitmap&)> draw;
};

class GdiCanvasDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(GdiCanvasDrawTest, MatchesTheInMemoryCanvasPixelForPixel) {
  const Size size{24, 18};
  const Bitmap image = Picture();
  HDC screen = GetDC(nullptr);
  GdiCanvas gdi(screen, size);
  ReleaseDC(nullptr, screen);
  ASSERT_TRUE(gdi.IsValid());
  BitmapCanvas memory(size);
  for (Canvas* canvas : {static_cast<Canvas*>(&gdi), static_cast<Canvas*>(&memory)}) {
    canvas->Fill(Rect{0, 0, size.width, size.height}, kBackground);
    canvas->Fill(Rect{3, 2, 11, 9}, kWhite);
    GetParam().draw(*canvas, image);
  }
  const Bitmap drawn = gdi.Pixels();
  ASSERT_EQ(drawn.Width(), size.width);
  int32_t differing = 0;
  for (int32_t y = 0; y < size.height; ++y) {
    for (int32_t x = 0; x < size.width; ++x) {
      if ((drawn.GetPixel(x, y) & 0xFFFFFF) != (memory.Pixels().GetPixel(x, y) & 0xFFFFFF)) {
        ++differing;
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, GdiCanvasDrawTest,
    ::testing::Values(
        DrawCase{"BlockInside",
                 [](Canvas& c, const Bitmap& i) {
                   c.DrawBitmap(i, {1, 1}, {5, 4}, {6, 4});
                 }},
        // Reaching past the image's right and bottom and past the surface's left and top.
        DrawCase{"BlockClipped",
                 [](Canvas& c, const Bitmap& i) {
                   c.DrawBitmap(i, {4, 3}, {-2, -1}, {12, 12});
                 }},
        DrawCase{"BlockOffTheSurface",
                 [](Canvas& c, const Bitmap& i) {
                   c.DrawBitmap(i, {0, 0}, {20, 15}, {9, 7});
                 }},
        DrawCase{"TransparentWhiteBorder",
                 [](Canvas& c, const Bitmap& i) {
                   c.DrawTransparent(i, {2, 1});
                 }},
        DrawCase{"TransparentPartlyOutside",
                 [](Canvas& c, const Bitmap& i) {
                   c.DrawTransparent(i, {-3, 14});
                 }},
        DrawCase{"StretchOpaque",
                 [](Canvas& c, const Bitmap& i) {
                   c.StretchBitmap(i, {1, 1}, {20, 13}, WhitePixels::kOpaque);
                 }},
        DrawCase{"ShrinkTransparent",
                 [](Canvas& c, const Bitmap& i) {
                   c.StretchBitmap(i, {6, 6}, {5, 4}, WhitePixels::kTransparent);
                 }}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST(GdiCanvasTest, AllWhitePictureLeavesTheSurfaceAsItWas) {
  HDC screen = GetDC(nullptr);
  GdiCanvas canvas(screen, Size{10, 10});
  ReleaseDC(nullptr, screen);
  canvas.Fill(Rect{0, 0, 10, 10}, kBackground);
  Bitmap white = Bitmap::Create(6, 6, 32);
  white.Fill(kWhite);
  canvas.DrawTransparent(white, Point{2, 2});
  canvas.StretchBitmap(white, Point{0, 0}, Size{10, 10}, WhitePixels::kTransparent);
  const Bitmap drawn = canvas.Pixels();
  for (int32_t y = 0; y < 10; ++y) {
    for (int32_t x = 0; x < 10; ++x) ASSERT_EQ(drawn.GetPixel(x, y) & 0xFFFFFF, kBackground);
  }
}

TEST(GdiCanvasTest, TextIsDrawnInItsColourAndNeverOutsideItsBox) {
  const Size size{120, 40};
  HDC screen = GetDC(nullptr);
  GdiCanvas canvas(screen, size);
  ReleaseDC(nullptr, screen);
  canvas.Fill(Rect{0, 0, size.width, size.height}, kBackground);
  TextFormat format;
  format.font = FontSpec{"Arial", -13, 700, false};
  format.color = kWhite;
  const Rect box{10, 8, 60, 24};
  canvas.DrawText("A status text far longer than its cell", box, format);
  const Bitmap drawn = canvas.Pixels();
  int32_t inside = 0;
  int32_t outside = 0;
  for (int32_t y = 0; y < size.height; ++y) {
    for (int32_t x = 0; x < size.width; ++x) {
      if ((drawn.GetPixel(x, y) & 0xFFFFFF) == kBackground) continue;
      const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
      ++(inBox ? inside : outside);
    }
  }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

TEST(GdiCanvasTest, PresentCopiesTheBufferOntoTheTarget) {
  HDC screen = GetDC(nullptr);
  GdiCanvas source(screen, Size{8, 6});
  GdiCanvas target(screen, Size{20, 20});
  ReleaseDC(nullptr, screen);
  source.Fill(Rect{0, 0, 8, 6}, kBackground);
  target.Fill(Rect{0, 0, 20, 20}, kWhite);
  source.Present(target.Dc(), POINT{5, 7});
  const Bitmap drawn = target.Pixels();
  EXPECT_EQ(drawn.GetPixel(5, 7) & 0xFFFFFF, kBackground);
  EXPECT_EQ(drawn.GetPixel(12, 12) & 0xFFFFFF, kBackground);
  EXPECT_EQ(drawn.GetPixel(13, 12) & 0xFFFFFF, kWhite);
  EXPECT_EQ(drawn.GetPixel(12, 13) & 0xFFFFFF, kWhite);
  EXPECT_EQ(drawn.GetPixel(4, 7) & 0xFFFFFF, kWhite);
}

}  // namespace
}  // namespace morvane
