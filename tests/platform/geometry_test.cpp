// The two rectangle conventions: what each holds, and that converting keeps the same pixels.
#include "platform/geometry.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(Geometry, HalfOpenAndInclusiveRectanglesHoldTheSamePixelsAfterConversion) {
  const Rect halfOpen{10, 20, 14, 23};  // 4 x 3 pixels
  const InclusiveRect inclusive = ToInclusive(halfOpen);
  EXPECT_EQ(inclusive, (InclusiveRect{10, 20, 13, 22}));
  EXPECT_EQ(ToHalfOpen(inclusive), halfOpen);
  EXPECT_EQ(halfOpen.Width(), inclusive.Width());
  EXPECT_EQ(halfOpen.Height(), inclusive.Height());
  for (const Point p : {Point{10, 20}, Point{13, 22}, Point{14, 22}, Point{13, 23}, Point{9, 21}}) {
    EXPECT_EQ(halfOpen.Contains(p), inclusive.Contains(p)) << p.x << "," << p.y;
  }
  EXPECT_TRUE(inclusive.Contains({13, 22}));
  EXPECT_FALSE(halfOpen.Contains({14, 22}));
}

TEST(Geometry, CentresOfEvenAndOddSpans) {
  struct Case {
    InclusiveRect box;
    Point centre;
    Point roundedUp;
  };
  const Case cases[] = {
      {{0, 0, 3, 3}, {1, 1}, {2, 2}},  // even: two middle pixels, 1 and 2
      {{0, 0, 4, 4}, {2, 2}, {2, 2}},  // odd: one middle pixel
      {{381, 40, 449, 71}, {415, 55}, {415, 56}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.box.Centre(), c.centre);
    EXPECT_EQ(c.box.CentreRoundedUp(), c.roundedUp);
    // The rounded-up centre is the half-open box's centre for the same pixels.
    EXPECT_EQ(ToHalfOpen(c.box).Centre(), c.roundedUp);
  }
}

TEST(Geometry, BoxAroundAPointAndIntersections) {
  EXPECT_EQ(BoxAround({100, 50}, -70, -15, 70, 15), (InclusiveRect{30, 35, 170, 65}));
  const Rect a{0, 0, 10, 10};
  EXPECT_TRUE(a.Intersects({9, 9, 20, 20}));
  EXPECT_FALSE(a.Intersects({10, 0, 20, 10}));  // touching edges share no pixel
  EXPECT_TRUE(Intersection(a, {10, 0, 20, 10}).Empty());
  EXPECT_EQ(Intersection(a, {5, -5, 20, 5}), (Rect{5, 0, 10, 5}));
  EXPECT_TRUE(a.Encloses({2, 2, 10, 10}));
  EXPECT_FALSE(a.Encloses({2, 2, 11, 10}));
}

}  // namespace
}  // namespace morvane
