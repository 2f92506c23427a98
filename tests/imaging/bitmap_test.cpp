#include "imaging/bitmap.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

struct CreateCase {
  int32_t width;
  int32_t height;
  int bits;
  bool valid;
  int32_t stride;
  std::size_t paletteSize;
};

class BitmapCreateTest : public ::testing::TestWithParam<CreateCase> {};

TEST_P(BitmapCreateTest, SizeDepthStrideAndPalette) {
  const CreateCase& c = GetParam();
  const Bitmap bitmap = Bitmap::Create(c.width, c.height, c.bits);
  ASSERT_EQ(!bitmap.IsNull(), c.valid);
  if (!c.valid) {
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    EXPECT_FALSE(static_cast<bool>(bitmap));
    return;
  }
  EXPECT_EQ(bitmap.Width(), c.width);
  EXPECT_EQ(bitmap.Height(), c.height);
  EXPECT_EQ(bitmap.BitsPerPixel(), c.bits);
  EXPECT_EQ(bitmap.Stride(), c.stride);
  EXPECT_EQ(bitmap.Palette().size(), c.paletteSize);
  EXPECT_EQ(bitmap.GetPixel(c.width - 1, c.height - 1), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapCreateTest,
    ::testing::Values(CreateCase{10, 3, 32, true, 40, 0}, CreateCase{11, 3, 24, true, 36, 0},
                      CreateCase{1, 1, 24, true, 4, 0}, CreateCase{9, 2, 8, true, 12, 256},
                      CreateCase{9, 2, 4, true, 8, 16}, CreateCase{33, 2, 1, true, 8, 2},
                      CreateCase{16384, 1, 32, true, 65536, 0}, CreateCase{0, 5, 32, false, 0, 0},
                      CreateCase{5, 0, 32, false, 0, 0}, CreateCase{-3, 5, 32, false, 0, 0},
                      CreateCase{5, 5, 16, false, 0, 0}, CreateCase{5, 5, 2, false, 0, 0},
                      CreateCase{16385, 1, 32, false, 0, 0}, CreateCase{1, 16385, 32, false, 0, 0},
                      CreateCase{INT32_MAX, INT32_MAX, 32, false, 0, 0}));

TEST(BitmapTest, TrueColourPixelsRoundTripAndOutsideIsIgnored) {
  for (int bits : {24, 32}) {
    Bitmap bitmap = Bitmap::Create(4, 3, bits);
    const Color c = MakeColor(10, 20, 30);
    bitmap.SetPixel(3, 2, c);
    bitmap.SetPixel(-1, 0, c);
    bitmap.SetPixel(4, 0, c);
    bitmap.SetPixel(0, 3, c);
    EXPECT_EQ(bitmap.GetPixel(3, 2), c) << bits;
    EXPECT_EQ(bitmap.GetPixel(2, 2), 0u) << bits;
    EXPECT_EQ(bitmap.GetPixel(-1, 0), 0u) << bits;
    EXPECT_EQ(bitmap.GetPixel(0, 3), 0u) << bits;
    const int bytes = bits / 8;
    // Bytes blue, green, red in the row.
    EXPECT_EQ(bitmap.Row(2)[3 * bytes], 30);
    EXPECT_EQ(bitmap.Row(2)[3 * bytes + 1], 20);
    EXPECT_EQ(bitmap.Row(2)[3 * bytes + 2], 10);
  }
}

TEST(BitmapTest, PaletteSetPixelStoresNearestEntryAndPacksMostSignificantFirst) {
  Bitmap bitmap = Bitmap::Create(10, 1, 1);
  bitmap.Palette() = {MakeColor(0, 0, 0), MakeColor(250, 250, 250)};
  bitmap.SetPixel(0, 0, MakeColor(200, 200, 200));  // nearer to entry 1
  bitmap.SetPixel(9, 0, MakeColor(255, 255, 255));
  bitmap.SetPixel(1, 0, MakeColor(100, 100, 100));  // nearer to entry 0
  EXPECT_EQ(bitmap.Row(0)[0], 0x80);
  EXPECT_EQ(bitmap.Row(0)[1], 0x40);
  EXPECT_EQ(bitmap.GetPixel(0, 0), MakeColor(250, 250, 250));
  EXPECT_EQ(bitmap.GetPixel(1, 0), 0u);

  Bitmap four = Bitmap::Create(3, 1, 4);
  four.Palette()[5] = MakeColor(1, 2, 3);
  four.Palette()[6] = MakeColor(1, 2, 3);  // equal entries: the first one wins
  four.SetPixel(1, 0, MakeColor(1, 2, 4));
  EXPECT_EQ(four.Row(0)[0], 0x05);
  four.SetPixel(2, 0, MakeColor(1, 2, 3));
  EXPECT_EQ(four.Row(0)[1], 0x50);
}

TEST(BitmapTest, CloneIsIndependentAndMoveEmptiesNothingShared) {
  Bitmap a = Bitmap::Create(2, 2, 32);
  a.SetPixel(0, 0, MakeColor(1, 2, 3));
  Bitmap b = a.Clone();
  b.SetPixel(0, 0, MakeColor(9, 9, 9));
  EXPECT_EQ(a.GetPixel(0, 0), MakeColor(1, 2, 3));
  Bitmap c = std::move(b);
  EXPECT_EQ(c.GetPixel(0, 0), MakeColor(9, 9, 9));
  EXPECT_TRUE(Bitmap().Clone().IsNull());
}

TEST(BitmapTest, FillCoversEveryPixelOfEveryDepth) {
  for (int bits : {1, 4, 8, 24, 32}) {
    Bitmap bitmap = Bitmap::Create(7, 3, bits);
    if (bits <= 8) bitmap.Palette()[1] = MakeColor(0, 255, 0);
    bitmap.Fill(MakeColor(0, 250, 0));
    const Color expected = bits <= 8 ? MakeColor(0, 255, 0) : MakeColor(0, 250, 0);
    for (int32_t y = 0; y < 3; ++y) {
      for (int32_t x = 0; x < 7; ++x) ASSERT_EQ(bitmap.GetPixel(x, y), expected) << bits;
    }
  }
  Bitmap null;
  null.Fill(1);  // must not crash
  EXPECT_TRUE(null.IsNull());
}

TEST(BitmapTest, ConvertToDisplayFormatResolvesEveryDepth) {
  for (int bits : {1, 4, 8, 24, 32}) {
    Bitmap bitmap = Bitmap::Create(5, 2, bits);
    if (bits <= 8) bitmap.Palette()[1] = MakeColor(7, 8, 9);
    bitmap.SetPixel(4, 1, MakeColor(7, 8, 9));
    const Bitmap display = ConvertToDisplayFormat(bitmap);
    ASSERT_EQ(display.BitsPerPixel(), 32);
    EXPECT_EQ(display.GetPixel(4, 1), MakeColor(7, 8, 9)) << bits;
    EXPECT_EQ(display.GetPixel(0, 0), 0u) << bits;
  }
  EXPECT_TRUE(ConvertToDisplayFormat(Bitmap()).IsNull());
}

}  // namespace
}  // namespace morvane
