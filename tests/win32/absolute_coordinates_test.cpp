#include "platform/win32/absolute_coordinates.h"

#include <gtest/gtest.h>

namespace morvane::win32 {
namespace {

// Every pixel of the span must come back as itself through Windows' own mapping, with strictly
// growing coordinates that stay in range.
TEST(AbsoluteCoordinatesTest, EveryPixelOfASpanLandsOnItself) {
  struct Span {
    int32_t origin, extent;
  };
  const Span spans[] = {{0, 1080},     {0, 1920}, {0, 1},    {0, 2},        {0, 768},
                        {0, 1366},     {0, 1440}, {0, 2160}, {0, 3840},     {0, 7680},
                        {0, 65536},    {0, 1024}, {0, 1280}, {-1920, 3840}, {-1080, 2160},
                        {-2560, 5120}, {-7, 1287}};
  for (const Span& span : spans) {
    int32_t previous = -1;
    for (int32_t pixel = span.origin; pixel < span.origin + span.extent; ++pixel) {
      const int32_t d = AbsolutePointerCoordinate(pixel, span.origin, span.extent);
      ASSERT_GE(d, 0);
      ASSERT_LE(d, kAbsoluteCoordinateMax);
      ASSERT_EQ(PixelFromAbsoluteCoordinate(d, span.origin, span.extent), pixel)
          << "origin " << span.origin << " extent " << span.extent;
      ASSERT_GT(d, previous);
      previous = d;
    }
  }
}

TEST(AbsoluteCoordinatesTest, EdgesAndPointsOffTheScreen) {
  struct Case {
    int32_t pixel, origin, extent, expected;
  };
  const Case cases[] = {
      {0, 0, 1920, 0},          {1, 0, 1920, 35},  // 34 would map back to pixel 0
      {1919, 0, 1920, 65502},   {1079, 0, 1080, 65476},
      {-5, 0, 1920, 0},         {1920, 0, 1920, 65502},  // clamped to the first and last pixel
      {100000, 0, 1080, 65476}, {5, 0, 0, 0},            // no screen
      {-1920, -1920, 3840, 0},  {0, -1920, 3840, 32768},
      {-3000, -1920, 3840, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AbsolutePointerCoordinate(c.pixel, c.origin, c.extent), c.expected)
        << c.pixel << " on " << c.origin << "+" << c.extent;
  }
  EXPECT_EQ(AbsolutePointerCoordinate(1919, 1920), 65502);  // the form without an origin
  // The naive scaling trunc(65535 / (extent - 1) * pixel) misses: pixel 1
  // of 1920 becomes 34, which lands on pixel 0.
  EXPECT_EQ(PixelFromAbsoluteCoordinate(34, 0, 1920), 0);
}

}  // namespace
}  // namespace morvane::win32
