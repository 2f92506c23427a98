#include "platform/win32/absolute_coordinates.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// How Windows turns a normalised absolute coordinate back into a pixel.
int32_t PixelFromAbsolute(int32_t d, int32_t extent) {
  return static_cast<int32_t>(int64_t{d} * extent / 65536);
}

TEST(AbsoluteCoordinatesTest, EveryPixelOfCommonScreensLandsOnItself) {
  for (int32_t extent : {1080, 1920, 1, 2, 768, 1366, 1440, 2160, 3840, 7680, 65536}) {
    int32_t previous = -1;
    for (int32_t pixel = 0; pixel < extent; ++pixel) {
      const int32_t d = AbsolutePointerCoordinate(pixel, extent);
      ASSERT_GE(d, 0);
      ASSERT_LE(d, kAbsoluteCoordinateMax);
      ASSERT_EQ(PixelFromAbsolute(d, extent), pixel) << "extent " << extent;
      ASSERT_GT(d, previous);
      previous = d;
    }
  }
}

TEST(AbsoluteCoordinatesTest, EdgesOfAFullHdScreen) {
  EXPECT_EQ(AbsolutePointerCoordinate(0, 1920), 0);
  EXPECT_EQ(AbsolutePointerCoordinate(0, 1080), 0);
  EXPECT_EQ(AbsolutePointerCoordinate(1, 1920), 35);  // 34 would map back to pixel 0
  EXPECT_EQ(AbsolutePointerCoordinate(1919, 1920), 65502);
  EXPECT_EQ(AbsolutePointerCoordinate(1079, 1080), 65476);
  EXPECT_EQ(PixelFromAbsolute(65502, 1920), 1919);
  EXPECT_EQ(PixelFromAbsolute(65476, 1080), 1079);
  // Off the screen: clamped to the first and last pixel.
  EXPECT_EQ(AbsolutePointerCoordinate(-5, 1920), 0);
  EXPECT_EQ(AbsolutePointerCoordinate(1920, 1920), 65502);
  EXPECT_EQ(AbsolutePointerCoordinate(100000, 1080), 65476);
  EXPECT_EQ(AbsolutePointerCoordinate(5, 0), 0);
}

}  // namespace
}  // namespace morvane
