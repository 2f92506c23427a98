// Bitmaps embedded at build time: two in this binary, one in a static library that nothing else
// of the binary references.
#include <gtest/gtest.h>

#include "imaging/capture.h"
#include "imaging/embedded_bitmaps.h"

namespace morvane {
namespace {

TEST(ResourceBitmapTest, EmbeddedTwentyFourBitFileLoadsInDisplayFormat) {
  const Bitmap bitmap = LoadResourceBitmap(9001);
  ASSERT_FALSE(bitmap.IsNull());
  EXPECT_EQ(bitmap.BitsPerPixel(), 32);
  ASSERT_EQ(GetBitmapSize(bitmap), (Size{3, 2}));
  EXPECT_EQ(bitmap.GetPixel(0, 0), MakeColor(255, 0, 0));
  EXPECT_EQ(bitmap.GetPixel(1, 0), MakeColor(0, 255, 0));
  EXPECT_EQ(bitmap.GetPixel(2, 0), MakeColor(0, 0, 255));
  EXPECT_EQ(bitmap.GetPixel(0, 1), MakeColor(255, 255, 255));
  EXPECT_EQ(bitmap.GetPixel(2, 1), MakeColor(10, 20, 30));
}

TEST(ResourceBitmapTest, EmbeddedPaletteFileIsResolvedToTrueColour) {
  const Bitmap bitmap = LoadResourceBitmap(9002);  // 4-bit, top-down
  ASSERT_EQ(GetBitmapSize(bitmap), (Size{5, 2}));
  EXPECT_EQ(bitmap.BitsPerPixel(), 32);
  EXPECT_EQ(bitmap.GetPixel(0, 0), MakeColor(255, 255, 0));
  EXPECT_EQ(bitmap.GetPixel(1, 0), MakeColor(1, 2, 3));
  EXPECT_EQ(bitmap.GetPixel(2, 0), MakeColor(0, 0, 0));
  EXPECT_EQ(bitmap.GetPixel(4, 1), MakeColor(255, 255, 0));
  EXPECT_EQ(bitmap.GetPixel(3, 1), MakeColor(1, 2, 3));
}

TEST(ResourceBitmapTest, BitmapEmbeddedInStaticLibraryIsFound) {
  const Bitmap bitmap = LoadResourceBitmap(9003);  // 1-bit, bottom-up
  ASSERT_EQ(GetBitmapSize(bitmap), (Size{10, 3}));
  const Color white = MakeColor(255, 255, 255);
  const Color navy = MakeColor(0, 0, 128);
  EXPECT_EQ(bitmap.GetPixel(0, 0), white);
  EXPECT_EQ(bitmap.GetPixel(1, 0), navy);
  EXPECT_EQ(bitmap.GetPixel(8, 0), white);
  EXPECT_EQ(bitmap.GetPixel(9, 0), navy);
  EXPECT_EQ(bitmap.GetPixel(0, 2), white);
  EXPECT_EQ(bitmap.GetPixel(1, 2), navy);
}

TEST(ResourceBitmapTest, MissingIdGivesNullAndEachLoadIsAFreshCopy) {
  EXPECT_TRUE(LoadResourceBitmap(9004).IsNull());
  EXPECT_TRUE(LoadResourceBitmap(0).IsNull());
  EXPECT_EQ(FindEmbeddedBitmap(65535), nullptr);
  Bitmap first = LoadResourceBitmap(9001);
  first.Fill(0);
  EXPECT_EQ(LoadResourceBitmap(9001).GetPixel(0, 0), MakeColor(255, 0, 0));
}

}  // namespace
}  // namespace morvane
