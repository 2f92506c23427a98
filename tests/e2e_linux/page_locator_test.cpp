#include "tests/e2e_linux/page_locator.h"

#include <gtest/gtest.h>

namespace morvane::e2e {
namespace {

constexpr Color kGround = MakeColor(200, 10, 10);

// A small picture with a distinct colour per pixel, so that every place differs from the next.
Bitmap Picture(int32_t w, int32_t h) {
  Bitmap picture = Bitmap::Create(w, h, 24);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      picture.SetPixel(x, y,
                       MakeColor(static_cast<uint8_t>(10 + x), static_cast<uint8_t>(50 + y),
                                 static_cast<uint8_t>(90 + x * y)));
    }
  }
  return picture;
}

void Paste(Bitmap& screen, const Bitmap& picture, Point at) {
  for (int32_t y = 0; y < picture.Height(); ++y) {
    for (int32_t x = 0; x < picture.Width(); ++x) {
      screen.SetPixel(at.x + x, at.y + y, picture.GetPixel(x, y));
    }
  }
}

Bitmap Screen(int32_t w, int32_t h, Color fill = kGround) {
  Bitmap screen = Bitmap::Create(w, h, 32);
  screen.Fill(fill);
  return screen;
}

struct PlaceCase {
  const char* name;
  Point at;
};

class FindPictureAt : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(FindPictureAt, FindsTheExactPlace) {
  const Bitmap picture = Picture(7, 5);
  Bitmap screen = Screen(40, 30);
  Paste(screen, picture, GetParam().at);
  const std::optional<Point> found = FindPicture(screen, picture);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, GetParam().at);
}

INSTANTIATE_TEST_SUITE_P(Places, FindPictureAt,
                         ::testing::Values(PlaceCase{"TopLeftCorner", {0, 0}},
                                           PlaceCase{"BottomRightCorner", {33, 25}},
                                           PlaceCase{"Inside", {12, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindPicture, PassesOverAPlaceWhoseFirstRowsMatchButALaterRowDoesNot) {
  const Bitmap picture = Picture(7, 5);
  Bitmap screen = Screen(40, 30);
  Paste(screen, picture, {2, 1});
  screen.SetPixel(2 + 6, 1 + 4, kGround);  // the decoy's last pixel is wrong
  Paste(screen, picture, {20, 15});
  EXPECT_EQ(FindPicture(screen, picture), (Point{20, 15}));
}

TEST(FindPicture, NothingWhenOnePixelDiffersOrThePictureDoesNotFit) {
  const Bitmap picture = Picture(7, 5);
  Bitmap screen = Screen(40, 30);
  Paste(screen, picture, {5, 5});
  screen.SetPixel(5 + 3, 5 + 2, screen.GetPixel(5 + 3, 5 + 2) ^ 0x000100);  // one green step
  EXPECT_FALSE(FindPicture(screen, picture).has_value());
  EXPECT_FALSE(FindPicture(Screen(6, 30), picture).has_value());
  EXPECT_FALSE(FindPicture(Screen(40, 4), picture).has_value());
  EXPECT_FALSE(FindPicture(Bitmap(), picture).has_value());
}

// A picture another program drew 1.25 or 1.5 times larger, pixels repeated: found where it lies,
// not found where it does not.
TEST(FindScaledPicture, FindsAPictureDrawnLarger) {
  const Bitmap picture = Picture(24, 12);
  for (const double scale : {1.25, 1.5}) {
    const int32_t w = static_cast<int32_t>(24 * scale), h = static_cast<int32_t>(12 * scale);
    Bitmap screen = Screen(90, 60);
    const Point at{41, 23};
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        screen.SetPixel(at.x + x, at.y + y, picture.GetPixel(x * 24 / w, y * 12 / h));
      }
    }
    const std::optional<ScaledMatch> found = FindScaledPicture(screen, picture, scale);
    ASSERT_TRUE(found.has_value()) << scale;
    EXPECT_EQ(found->at, at) << scale;
    EXPECT_EQ(found->size, (Size{w, h})) << scale;
    EXPECT_FALSE(FindScaledPicture(Screen(90, 60), picture, scale).has_value()) << scale;
  }
}

TEST(MeasurePageArea, AddsTheBackdropBelowAndTheBackdropAndSidebarCopyRight) {
  struct Case {
    int32_t backdropRight, backdropBelow;
    int32_t railShown;  // columns of the copy of the canvas's last ones after the backdrop
  };
  constexpr int32_t kRail = 4;
  // A whole copy after some backdrop, or its first columns cut at the right edge of an area only
  // a little wider than the canvas.
  for (const Case c : {Case{0, 0, 0}, Case{5, 0, 4}, Case{5, 0, 0}, Case{0, 3, 0}, Case{4, 6, 4},
                       Case{0, 0, 1}, Case{0, 2, 3}}) {
    Bitmap screen = Screen(60, 50);
    const Point at{3, 2};
    const Size canvas{20, 10};
    const Bitmap picture = Picture(canvas.width, canvas.height);
    const int32_t areaWidth = canvas.width + c.backdropRight + c.railShown;
    const int32_t areaHeight = canvas.height + c.backdropBelow;
    for (int32_t y = 0; y < areaHeight; ++y) {
      for (int32_t x = 0; x < areaWidth; ++x) screen.SetPixel(at.x + x, at.y + y, kPageBackdrop);
    }
    Paste(screen, picture, at);
    for (int32_t y = 0; y < canvas.height; ++y) {
      for (int32_t i = 0; i < c.railShown; ++i) {
        screen.SetPixel(at.x + canvas.width + c.backdropRight + i, at.y + y,
                        picture.GetPixel(canvas.width - kRail + i, y));
      }
    }
    EXPECT_EQ(MeasurePageArea(screen, at, canvas, kRail), (Size{areaWidth, areaHeight}))
        << c.backdropRight << " right, " << c.backdropBelow << " below, copy " << c.railShown;
  }
}

TEST(MeasurePageArea, StopsAtTheScreenEdge) {
  Bitmap screen = Screen(30, 20, kPageBackdrop);
  EXPECT_EQ(MeasurePageArea(screen, {10, 5}, {8, 6}), (Size{20, 15}));
}

}  // namespace
}  // namespace morvane::e2e
