#include "imaging/image_buffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace morvane {
namespace {

uint32_t HeaderField32(const ImageBuffer& image, std::size_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, image.Block().data() + offset, 4);
  return value;
}
uint16_t HeaderField16(const ImageBuffer& image, std::size_t offset) {
  uint16_t value = 0;
  std::memcpy(&value, image.Block().data() + offset, 2);
  return value;
}

struct DepthCase {
  int sourceBits;  // depth of the source bitmap
  int32_t width;
  int32_t height;
  int bufferBits;  // depth of the buffer made from it
  int32_t stride;
  uint32_t paletteEntries;
};

class ImageBufferFromBitmapTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(ImageBufferFromBitmapTest, HeaderFieldsAndLayout) {
  const DepthCase& c = GetParam();
  const Bitmap bitmap = Bitmap::Create(c.width, c.height, c.sourceBits);
  ImageBuffer image;
  ASSERT_TRUE(image.FromBitmap(bitmap));
  EXPECT_EQ(image.Width(), c.width);
  EXPECT_EQ(image.Height(), c.height);
  EXPECT_EQ(image.BitsPerPixel(), c.bufferBits);
  EXPECT_EQ(image.RowStride(), c.stride);
  EXPECT_EQ(image.HasPalette(), c.paletteEntries != 0);
  const uint32_t imageSize = static_cast<uint32_t>(c.stride * c.height);
  EXPECT_EQ(image.Block().size(), 40 + 4 * c.paletteEntries + imageSize);
  EXPECT_EQ(HeaderField32(image, 0), 40u);
  EXPECT_EQ(static_cast<int32_t>(HeaderField32(image, 4)), c.width);
  EXPECT_EQ(static_cast<int32_t>(HeaderField32(image, 8)), c.height);  // positive: bottom-up
  EXPECT_EQ(HeaderField16(image, 12), 1);
  EXPECT_EQ(HeaderField16(image, 14), c.bufferBits);
  EXPECT_EQ(HeaderField32(image, 16), 0u);
  EXPECT_EQ(HeaderField32(image, 20), imageSize);
  EXPECT_EQ(HeaderField32(image, 24), 3780u);
  EXPECT_EQ(HeaderField32(image, 28), 3780u);
  EXPECT_EQ(HeaderField32(image, 32), c.paletteEntries);
  EXPECT_EQ(HeaderField32(image, 36), 0u);
}

INSTANTIATE_TEST_SUITE_P(Depths, ImageBufferFromBitmapTest,
                         ::testing::Values(DepthCase{32, 10, 3, 24, 32, 0},  // size 96
                                           DepthCase{24, 11, 3, 24, 36, 0},
                                           DepthCase{1, 10, 3, 1, 4, 2},
                                           DepthCase{4, 10, 3, 4, 8, 16},
                                           DepthCase{8, 10, 3, 8, 12, 256},
                                           DepthCase{32, 1, 1, 24, 4, 0}));

TEST(ImageBufferTest, AllocateAppliesTheBitDepthRuleAndRefusesBadSizes) {
  const int table[][2] = {{0, 1}, {1, 1},  {2, 4},   {3, 4},   {4, 4},   {5, 8},
                          {8, 8}, {9, 24}, {15, 24}, {16, 24}, {24, 24}, {32, 24}};
  for (const auto& row : table) {
    ImageBuffer image;
    ASSERT_TRUE(image.Allocate(3, 2, row[0]));
    EXPECT_EQ(image.BitsPerPixel(), row[1]) << row[0];
  }
  ImageBuffer image;
  ASSERT_TRUE(image.Allocate(3, 2, 24));
  for (auto [w, h] : {std::pair{0, 2}, {3, 0}, {-1, 2}, {16385, 1}, {INT32_MAX, INT32_MAX}}) {
    EXPECT_FALSE(image.Allocate(w, h, 24)) << w << "x" << h;
    EXPECT_TRUE(image.IsEmpty());
  }
}

TEST(ImageBufferTest, RowsAreStoredBottomUp) {
  Bitmap bitmap = Bitmap::Create(2, 3, 24);
  bitmap.SetPixel(0, 2, MakeColor(1, 2, 3));  // bottom row of the image
  bitmap.SetPixel(1, 0, MakeColor(4, 5, 6));  // top row
  ImageBuffer image;
  ASSERT_TRUE(image.FromBitmap(bitmap));
  ASSERT_NE(image.Bits(0), nullptr);
  EXPECT_EQ(image.Bits(0)[0], 3);  // blue first
  EXPECT_EQ(image.Bits(0)[2], 1);
  EXPECT_EQ(image.Bits(2)[3], 6);
  EXPECT_EQ(image.Bits(2) - image.Bits(0), 2 * image.RowStride());
  EXPECT_EQ(image.Bits(3), nullptr);
  EXPECT_EQ(image.Bits(-1), nullptr);
  EXPECT_EQ(image.PixelColor(0, 0), 0x010203u);  // red in bits 16-23
  EXPECT_EQ(image.PixelColor(1, 2), 0x040506u);
}

TEST(ImageBufferTest, PixelColorOutsideGivesBottomLeftPixel) {
  Bitmap bitmap = Bitmap::Create(3, 2, 32);
  bitmap.Fill(MakeColor(9, 9, 9));
  bitmap.SetPixel(0, 1, MakeColor(200, 100, 50));
  ImageBuffer image;
  ASSERT_TRUE(image.FromBitmap(bitmap));
  const uint32_t corner = image.PixelColor(0, 0);
  EXPECT_EQ(corner, 0xC86432u);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT32_MIN, INT32_MAX}}) {
    EXPECT_EQ(image.PixelColor(x, y), corner) << x << "," << y;
  }
  EXPECT_EQ(ImageBuffer().PixelColor(0, 0), 0u);
}

TEST(ImageBufferTest, PalettePixelColorIsTheEntryAndSetPixelTakesTheNearest) {
  Bitmap bitmap = Bitmap::Create(5, 1, 4);
  bitmap.Palette()[0] = MakeColor(0, 0, 0);
  bitmap.Palette()[3] = MakeColor(255, 0, 0);
  bitmap.Palette()[7] = MakeColor(250, 0, 0);
  ImageBuffer image;
  ASSERT_TRUE(image.FromBitmap(bitmap));
  image.SetPixel(0, 0, MakeColor(251, 0, 0));  // nearest: entry 7
  image.SetPixel(1, 0, MakeColor(255, 0, 0));  // exact: entry 3
  image.SetPixel(2, 0, MakeColor(255, 0, 0));  // repeated colour, same answer
  image.SetPixel(3, 0, MakeColor(251, 0, 0));
  image.SetPixel(5, 0, MakeColor(255, 0, 0));  // outside: nothing
  EXPECT_EQ(image.Bits(0)[0], 0x73);
  EXPECT_EQ(image.Bits(0)[1], 0x37);
  EXPECT_EQ(image.PixelColor(1, 0), 0xFF0000u);
  EXPECT_EQ(image.PixelColor(0, 0), 0xFA0000u);

  // Two entries at equal distance: the first is taken.
  Bitmap mono = Bitmap::Create(1, 1, 1);
  mono.Palette() = {MakeColor(10, 0, 0), MakeColor(30, 0, 0)};
  ASSERT_TRUE(image.FromBitmap(mono));
  image.SetPixel(0, 0, MakeColor(30, 0, 0));
  EXPECT_EQ(image.PixelColor(0, 0), 0x1E0000u);
  image.SetPixel(0, 0, MakeColor(20, 0, 0));
  EXPECT_EQ(image.PixelColor(0, 0), 0x0A0000u);
}

TEST(ImageBufferTest, ToBitmapRoundTripsEveryDepth) {
  for (int bits : {1, 4, 8, 24}) {
    Bitmap source = Bitmap::Create(13, 5, bits);
    if (bits <= 8) {
      for (std::size_t i = 0; i < source.Palette().size(); ++i) {
        source.Palette()[i] = MakeColor(static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i), 3);
      }
    }
    for (int32_t y = 0; y < 5; ++y) {
      for (int32_t x = 0; x < 13; ++x) {
        const uint8_t i = static_cast<uint8_t>((x * 3 + y) % (bits <= 8 ? (1 << bits) : 256));
        source.SetPixel(x, y, bits <= 8 ? source.Palette()[i] : MakeColor(i, 255 - i, x));
      }
    }
    ImageBuffer image;
    ASSERT_TRUE(image.FromBitmap(source));
    const Bitmap back = image.ToBitmap();
    ASSERT_EQ(back.BitsPerPixel(), bits);
    ASSERT_EQ(back.Width(), 13);
    ASSERT_EQ(back.Height(), 5);
    EXPECT_EQ(back.Palette(), source.Palette());
    for (int32_t y = 0; y < 5; ++y) {
      for (int32_t x = 0; x < 13; ++x) {
        ASSERT_EQ(back.GetPixel(x, y), source.GetPixel(x, y)) << bits << " " << x << "," << y;
      }
    }
  }
}

TEST(ImageBufferTest, ThirtyTwoBitSourceBecomesTwentyFourBitBitmap) {
  Bitmap source = Bitmap::Create(3, 2, 32);
  source.SetPixel(2, 1, MakeColor(1, 2, 3));
  ImageBuffer image;
  ASSERT_TRUE(image.FromBitmap(source));
  const Bitmap back = image.ToBitmap();
  EXPECT_EQ(back.BitsPerPixel(), 24);
  EXPECT_EQ(back.GetPixel(2, 1), MakeColor(1, 2, 3));
}

TEST(ImageBufferTest, NullBitmapFailsAndLeavesTheBufferEmpty) {
  ImageBuffer image;
  ASSERT_TRUE(image.Allocate(4, 4, 24));
  EXPECT_FALSE(image.FromBitmap(Bitmap()));
  EXPECT_TRUE(image.IsEmpty());
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.Height(), 0);
  EXPECT_EQ(image.RowStride(), 0);
  EXPECT_FALSE(image.HasPalette());
  EXPECT_EQ(image.Bits(0), nullptr);
  EXPECT_TRUE(image.ToBitmap().IsNull());
  image.SetPixel(0, 0, 1);  // nothing to write, must not crash
  image.Clear();
  EXPECT_TRUE(image.IsEmpty());
}

}  // namespace
}  // namespace morvane
