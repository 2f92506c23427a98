// The QPainter canvas against the in-memory reference canvas: blits, white-transparent drawing and
// fills must give the very same pixels; stretching and text are checked on what they must keep.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>

#include "gui/qt/qt_canvas.h"
#include "gui/qt/qt_image.h"
#include "tests/qt/qt_test_app.h"
#include "ui/bitmap_canvas.h"

namespace morvane {
namespace {

constexpr Size kSurface{40, 30};
constexpr Color kWhite = MakeColor(255, 255, 255);

// A surface that is different at every pixel, so that any misplaced pixel shows.
Bitmap PatternSurface() {
  Bitmap bitmap = Bitmap::Create(kSurface.width, kSurface.height, 32);
  for (int32_t y = 0; y < kSurface.height; ++y) {
    for (int32_t x = 0; x < kSurface.width; ++x) {
      bitmap.SetPixel(x, y,
                      MakeColor(static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 8),
                                static_cast<uint8_t>(100 + x + y)));
    }
  }
  return bitmap;
}

// A picture with a white frame and coloured inside, some inner pixels white too.
Bitmap Picture(int32_t width, int32_t height, int bits = 32) {
  Bitmap bitmap = Bitmap::Create(width, height, bits);
  if (bits == 8) {
    for (int i = 0; i < 256; ++i) {
      bitmap.Palette()[i] = MakeColor(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 40);
    }
    bitmap.Palette()[255] = kWhite;
  }
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const bool white = x == 0 || y == 0 || (x + y) % 5 == 0;
      bitmap.SetPixel(
          x, y,
          white ? kWhite
                : MakeColor(static_cast<uint8_t>(20 * x), 10, static_cast<uint8_t>(200 - 7 * y)));
    }
  }
  return bitmap;
}

struct PaintResult {
  Bitmap reference;
  Bitmap painted;
};

PaintResult PaintBoth(const std::function<void(Canvas&)>& paint) {
  EnsureQtApplication();
  BitmapCanvas reference(kSurface);
  const Bitmap start = PatternSurface();
  reference.DrawBitmap(start, {0, 0}, {0, 0}, kSurface);
  QImage surface = ToQImage(start);
  {
    QtCanvas canvas(surface);
    paint(canvas);
  }
  paint(reference);
  return {reference.Pixels().Clone(), ToBitmap(surface)};
}

// The first differing pixel, or an empty text.
std::string FirstDifference(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
  for (int32_t y = 0; y < a.Height(); ++y) {
    for (int32_t x = 0; x < a.Width(); ++x) {
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) {
        return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    }
  }
  return {};
}

struct CanvasCase {
  const char* name;
  std::function<void(Canvas&)> paint;
};

class SamePixelsTest : public testing::TestWithParam<CanvasCase> {};

TEST_P(SamePixelsTest, QtCanvasMatchesReference) {
  const PaintResult result = PaintBoth(GetParam().paint);
  EXPECT_EQ(FirstDifference(result.reference, result.painted), "") << GetParam().name;
}

// Each case draws a fresh picture: a Bitmap is not shared between the two canvases.
const CanvasCase kCases[] = {
    {"BlitInside",
     [](Canvas& c) {
       c.DrawBitmap(Picture(12, 9), {0, 0}, {5, 4}, {12, 9});
     }},
    {"BlitPartOfPicture",
     [](Canvas& c) {
       c.DrawBitmap(Picture(12, 9), {3, 2}, {1, 1}, {6, 5});
     }},
    {"BlitOverSurfaceEdges",
     [](Canvas& c) {
       c.DrawBitmap(Picture(20, 20), {0, 0}, {30, -6}, {20, 20});
     }},
    {"BlitBlockBeyondPicture",
     [](Canvas& c) {
       c.DrawBitmap(Picture(10, 10), {-4, 6}, {8, 8}, {16, 12});
     }},
    {"BlitPalettePicture",
     [](Canvas& c) {
       c.DrawBitmap(Picture(11, 7, 8), {0, 0}, {2, 20}, {11, 7});
     }},
    {"BlitSkinCollapsedOffset",
     [](Canvas& c) {
       c.DrawBitmap(Picture(40, 60), {0, 32}, {0, 0}, kSurface);
     }},
    {"TransparentInside",
     [](Canvas& c) {
       c.DrawTransparent(Picture(13, 11), {7, 6});
     }},
    {"TransparentOverEdges",
     [](Canvas& c) {
       c.DrawTransparent(Picture(13, 11), {-5, 24});
     }},
    {"TransparentAllWhite",
     [](Canvas& c) {
       Bitmap white = Bitmap::Create(9, 9, 32);
       white.Fill(kWhite);
       c.DrawTransparent(white, {3, 3});
     }},
    {"TransparentPalette",
     [](Canvas& c) {
       c.DrawTransparent(Picture(9, 8, 8), {30, 1});
     }},
    {"FillInside",
     [](Canvas& c) {
       c.Fill({3, 4, 17, 9}, MakeColor(1, 2, 3));
     }},
    {"FillClipped",
     [](Canvas& c) {
       c.Fill({-5, 25, 50, 40}, MakeColor(200, 0, 90));
     }},
    {"FillEmptyAndInverted",
     [](Canvas& c) {
       c.Fill({10, 10, 10, 20}, MakeColor(9, 9, 9));
       c.Fill({20, 20, 15, 15}, MakeColor(9, 9, 9));
     }},
};

INSTANTIATE_TEST_SUITE_P(Canvas, SamePixelsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CanvasCase>& info) {
                           return std::string(info.param.name);
                         });

// Pictures reach the window opaque: a compositor that honours alpha (Wayland) blends a pixel whose
// alpha byte is not 0xFF with what lies below the window.
TEST(QtImage, PicturesAreOpaqueInEveryPixel) {
  EnsureQtApplication();
  for (const Bitmap& bitmap : {PatternSurface(), Picture(7, 5, 8)}) {
    const QImage image = ToQImage(bitmap);
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        ASSERT_EQ(qAlpha(row[x]), 255) << x << "," << y;
        const Color colour = bitmap.GetPixel(x, y);
        ASSERT_EQ(qRgb(qRed(row[x]), qGreen(row[x]), qBlue(row[x])),
                  qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)))
            << x << "," << y;
      }
    }
  }
}

TEST(QtCanvasStretch, KeepsUniformColoursAndLetsWhiteThrough) {
  const Color red = MakeColor(200, 30, 10);
  const PaintResult result = PaintBoth([&](Canvas& c) {
    // Left half red, right half white: shrunk 2:1, the red stays red and the white shows the
    // surface.
    Bitmap picture = Bitmap::Create(20, 10, 32);
    for (int32_t y = 0; y < 10; ++y) {
      for (int32_t x = 0; x < 20; ++x) picture.SetPixel(x, y, x < 10 ? red : kWhite);
    }
    c.StretchBitmap(picture, {4, 4}, {10, 5}, WhitePixels::kTransparent);
  });
  const Bitmap start = PatternSurface();
  for (int32_t y = 4; y < 9; ++y) {
    for (int32_t x = 4; x < 8; ++x) EXPECT_EQ(result.painted.GetPixel(x, y), red) << x << "," << y;
    for (int32_t x = 10; x < 14; ++x) {
      EXPECT_EQ(result.painted.GetPixel(x, y), start.GetPixel(x, y)) << x << "," << y;
    }
  }
  // Nothing outside the target rectangle moves.
  for (int32_t x = 0; x < kSurface.width; ++x) {
    EXPECT_EQ(result.painted.GetPixel(x, 3), start.GetPixel(x, 3));
    EXPECT_EQ(result.painted.GetPixel(x, 9), start.GetPixel(x, 9));
  }
}

TEST(QtCanvasStretch, OpaqueAveragesAndCoversTheTarget) {
  const PaintResult result = PaintBoth([](Canvas& c) {
    // Columns alternate black and white: halved, each pixel is their average grey.
    Bitmap stripes = Bitmap::Create(16, 8, 32);
    for (int32_t y = 0; y < 8; ++y) {
      for (int32_t x = 0; x < 16; ++x) stripes.SetPixel(x, y, x % 2 ? kWhite : MakeColor(0, 0, 0));
    }
    c.StretchBitmap(stripes, {2, 2}, {8, 4}, WhitePixels::kOpaque);
  });
  for (int32_t y = 2; y < 6; ++y) {
    for (int32_t x = 2; x < 10; ++x) {
      const Color c = result.painted.GetPixel(x, y);
      EXPECT_NEAR(RedOf(c), 128, 3) << x << "," << y;
      EXPECT_EQ(RedOf(c), GreenOf(c));
      EXPECT_EQ(RedOf(c), BlueOf(c));
    }
  }
}

TEST(QtCanvasText, DrawsInsideItsBoxOnly) {
  const Rect box{5, 5, 25, 18};
  const PaintResult result = PaintBoth([&](Canvas& c) {
    TextFormat format;
    format.font = {"Arial", -13, 700, false};
    format.color = MakeColor(255, 255, 255);
    c.DrawText("Games: 12345678901234567890", box, format);
  });
  const Bitmap start = PatternSurface();
  int changedInside = 0;
  for (int32_t y = 0; y < kSurface.height; ++y) {
    for (int32_t x = 0; x < kSurface.width; ++x) {
      const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
      const bool changed = result.painted.GetPixel(x, y) != start.GetPixel(x, y);
      if (inside) changedInside += changed ? 1 : 0;
      if (!inside) {
        EXPECT_FALSE(changed) << "outside the box at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(changedInside, 10);
}

TEST(QtFont, HeightsFollowThePlatformsFontCalls) {
  EnsureQtApplication();
  EXPECT_EQ(ToQFont({"Arial", -13, 400, false}).pixelSize(), 13);
  EXPECT_EQ(ToQFont({"Arial", -11, 200, true}).weight(), QFont::ExtraLight);
  EXPECT_TRUE(ToQFont({"Arial", -11, 200, true}).italic());
  EXPECT_EQ(ToQFont({"Arial", -11, 700, false}).weight(), QFont::Bold);
  // A positive height is the whole line: the characters come out no larger.
  const QFont cell = ToQFont({"Arial", 16, 400, false});
  EXPECT_LE(QFontMetrics(cell).height(), 17);
  EXPECT_LE(cell.pixelSize(), 16);
}

}  // namespace
}  // namespace morvane
