// Behaviour of the template searches and their region and resource wrappers.
#include "imaging/template_match.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "imaging/capture.h"
#include "platform/port.h"
#include "platform/sim/sim_platform.h"
#include "template_test_images.h"

namespace morvane {
namespace {

using testing::Blit;
using testing::Cut;
using testing::Noise;
using testing::Nudge;
using testing::Solid;

constexpr uint16_t kPatternId = 9201;  // 5 x 4 fixture embedded into this test
constexpr uint16_t kMissingId = 9299;
constexpr Point kUnset{7, 9};

class TemplateMatchTest : public ::testing::Test {
 protected:
  std::mt19937 rng_{20261212};
};

TEST_F(TemplateMatchTest, ReportsTheCentreOfTheMatchTruncated) {
  Bitmap image = Noise(200, 100, rng_);
  const Bitmap templ = Cut(image, 100, 50, 24, 15);
  Point out = kUnset;
  ASSERT_TRUE(FindTemplate(image, templ, out));
  EXPECT_EQ(out, (Point{112, 57}));
  const Bitmap odd = Cut(image, 100, 50, 5, 3);
  ASSERT_TRUE(FindTemplate(image, odd, out));
  EXPECT_EQ(out, (Point{102, 51}));
}

TEST_F(TemplateMatchTest, RegionSearchAddsTheRegionCorner) {
  Imaging().windowSnapshot = Noise(600, 400, rng_);
  const Bitmap templ = Cut(Imaging().windowSnapshot, 400, 250, 24, 15);
  Point out = kUnset;
  ASSERT_TRUE(FindTemplateInWindow(1, templ, out, InclusiveRect{300, 200, 499, 299}));
  EXPECT_EQ(out, (Point{412, 257}));
  out = kUnset;
  ASSERT_TRUE(FindTemplateInWindowFuzzy(1, templ, out, InclusiveRect{300, 200, 499, 299}, 20));
  EXPECT_EQ(out, (Point{412, 257}));
  // The match lies outside this region.
  out = kUnset;
  EXPECT_FALSE(FindTemplateInWindow(1, templ, out, InclusiveRect{0, 0, 399, 399}));
  EXPECT_EQ(out, kUnset);
}

TEST_F(TemplateMatchTest, DesktopWindowSearchesTheScreen) {
  SimPlatform sim(320, 200);
  ScopedPlatform installed(sim);
  const Bitmap templ = Noise(6, 4, rng_);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 6; ++x) sim.Screen().SetPixel(150 + x, 90 + y, templ.GetPixel(x, y));
  Imaging().windowSnapshot = Solid(320, 200, 0);  // the snapshot does not hold it
  Point out = kUnset;
  ASSERT_TRUE(
      FindTemplateInWindow(Port().DesktopWindow(), templ, out, InclusiveRect{100, 50, 299, 149}));
  EXPECT_EQ(out, (Point{153, 92}));
  out = kUnset;
  EXPECT_FALSE(FindTemplateInWindow(1, templ, out, InclusiveRect{100, 50, 299, 149}));
  EXPECT_EQ(out, kUnset);
}

TEST_F(TemplateMatchTest, FirstMatchInReadingOrderWins) {
  const Bitmap templ = Noise(4, 3, rng_);
  struct Case {
    Point first, second, expectedCorner;
  };
  const Case cases[] = {
      {{30, 10}, {5, 20}, {30, 10}},   // higher top row wins although further right
      {{30, 10}, {12, 10}, {12, 10}},  // same row: further left wins
      {{0, 0}, {36, 27}, {0, 0}},      // first and last candidate
  };
  for (const Case& c : cases) {
    Bitmap image = Solid(40, 30, MakeColor(1, 2, 3));
    Blit(image, templ, c.first.x, c.first.y);
    Blit(image, templ, c.second.x, c.second.y);
    Point out = kUnset;
    ASSERT_TRUE(FindTemplate(image, templ, out));
    EXPECT_EQ(out, (Point{c.expectedCorner.x + 2, c.expectedCorner.y + 1}));
    out = kUnset;
    ASSERT_TRUE(FindTemplateFuzzy(image, templ, out, 10));
    EXPECT_EQ(out, (Point{c.expectedCorner.x + 2, c.expectedCorner.y + 1}));
  }
}

TEST_F(TemplateMatchTest, TemplateAsLargeAsTheImageHasOneCandidate) {
  const Bitmap image = Noise(9, 7, rng_);
  Bitmap templ = Cut(image, 0, 0, 9, 7);
  Point out = kUnset;
  ASSERT_TRUE(FindTemplate(image, templ, out));
  EXPECT_EQ(out, (Point{4, 3}));
  templ.SetPixel(8, 6, Nudge(templ.GetPixel(8, 6), 1, 1));
  out = kUnset;
  EXPECT_FALSE(FindTemplate(image, templ, out));
  EXPECT_EQ(out, kUnset);
  // One pixel larger than the image in either direction: nothing to search.
  for (const Size size : {Size{10, 7}, Size{9, 8}}) {
    const Bitmap larger = Solid(size.width, size.height, 0);
    const Bitmap blank = Solid(9, 7, 0);
    EXPECT_FALSE(FindTemplate(blank, larger, out));
    EXPECT_FALSE(FindTemplateFuzzy(blank, larger, out, 100));
  }
  EXPECT_EQ(out, kUnset);
}

// One pixel of the template differs from the image by `delta` in one channel.
TEST_F(TemplateMatchTest, ToleranceIsInclusivePerChannel) {
  struct Case {
    int32_t tolerance;
    int delta;
    bool found;
  };
  const Case cases[] = {{0, 0, true},    {0, 1, false},   {1, 1, true},   {25, 25, true},
                        {25, 26, false}, {55, 56, false}, {-1, 0, false}, {-1, 1, false}};
  const Bitmap image = Noise(30, 20, rng_);
  for (const Case& c : cases) {
    for (int channel = 0; channel < 3; ++channel) {
      Bitmap templ = Cut(image, 11, 6, 8, 5);
      templ.SetPixel(3, 2, Nudge(templ.GetPixel(3, 2), channel, c.delta));
      Imaging().matchTolerance = c.tolerance;
      Point out = kUnset;
      EXPECT_EQ(FindTemplate(image, templ, out), c.found)
          << "tolerance " << c.tolerance << " delta " << c.delta << " channel " << channel;
      EXPECT_EQ(out, (c.found ? Point{15, 8} : kUnset));
    }
  }
  // Tolerance 255 matches any pixel, even white against black: the first candidate.
  Imaging().matchTolerance = 255;
  Point out = kUnset;
  EXPECT_TRUE(FindTemplate(image, Noise(8, 5, rng_), out));
  EXPECT_EQ(out, (Point{4, 2}));
  EXPECT_TRUE(FindTemplate(Solid(4, 4, 0), Solid(2, 2, 0xFFFFFF), out));
  EXPECT_EQ(out, (Point{1, 1}));
  Imaging().matchTolerance = 254;
  EXPECT_FALSE(FindTemplate(Solid(4, 4, 0), Solid(2, 2, 0xFFFFFF), out));
}

// A 10 x 10 template placed on a uniform image with `failing` of its pixels far off.
TEST_F(TemplateMatchTest, FuzzyAllowanceEdges) {
  struct Case {
    int32_t percent;
    int failing;
    bool found;
  };
  const Case cases[] = {{20, 20, true}, {20, 21, false}, {0, 0, true},     {0, 1, false},
                        {1, 1, true},   {1, 2, false},   {100, 100, true}, {-1, 0, false}};
  for (const Case& c : cases) {
    const Bitmap image = Solid(30, 30, MakeColor(40, 120, 60));
    Bitmap templ = Solid(10, 10, MakeColor(40, 120, 60));
    for (int i = 0; i < c.failing; ++i) templ.SetPixel((i * 7) % 10, (i * 7) / 10 % 10, 0xFFFFFF);
    Point out = kUnset;
    const bool found = FindTemplateFuzzy(image, templ, out, c.percent);
    EXPECT_EQ(found, c.found) << "percent " << c.percent << " failing " << c.failing;
    EXPECT_EQ(out, (found ? Point{5, 5} : kUnset));  // every candidate fails alike: the first
  }
}

TEST_F(TemplateMatchTest, FuzzyPercentZeroIsExact) {
  for (int trial = 0; trial < 20; ++trial) {
    const Bitmap image = Noise(24, 18, rng_, 32, 3);
    const Bitmap templ = Noise(3, 2, rng_, 32, 3);
    Point exact = kUnset;
    Point fuzzy = kUnset;
    EXPECT_EQ(FindTemplate(image, templ, exact), FindTemplateFuzzy(image, templ, fuzzy, 0));
    EXPECT_EQ(exact, fuzzy);
  }
}

TEST_F(TemplateMatchTest, AllowanceIsComputedInSinglePrecision) {
  struct Case {
    int32_t percent, width, height, allowance;
  };
  const Case cases[] = {
      {20, 10, 10, 20},  {15, 23, 23, 79},      {10, 40, 6, 24},
      {20, 85, 8, 136},  {21, 20, 15, 62},  // 0.21f x 300 is 62.99999..., not 63
      {13, 30, 30, 116}, {0, 5, 5, 0},          {-1, 1, 1, 0},  // -0.01 truncates to 0
      {-1, 10, 10, -1},  {-50, 10, 10, -1},     {100, 7, 3, 21},
      {250, 4, 4, 16},   {INT_MAX, 85, 8, 680}, {INT_MIN, 85, 8, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(FuzzyAllowance(c.percent, c.width, c.height), c.allowance)
        << c.percent << "% of " << c.width << "x" << c.height;
  }
  // The single-precision allowance decides: 63 failing pixels of 300 are one too many at 21 %.
  const Color felt = MakeColor(69, 115, 83);
  for (const int failing : {62, 63}) {
    const Bitmap image = Solid(25, 20, felt);
    Bitmap templ = Solid(20, 15, felt);
    for (int i = 0; i < failing; ++i) templ.SetPixel(i % 20, i / 20, 0xFFFFFF);
    Point out = kUnset;
    EXPECT_EQ(FindTemplateFuzzy(image, templ, out, 21), failing == 62);
  }
}

TEST_F(TemplateMatchTest, ToleranceIsReadFromTheImagingState) {
  const Bitmap image = Solid(12, 12, MakeColor(100, 100, 100));
  const Bitmap templ = Solid(3, 3, MakeColor(100, 100, 110));
  Point out = kUnset;
  EXPECT_FALSE(FindTemplate(image, templ, out));
  Imaging().matchTolerance = 10;
  EXPECT_TRUE(FindTemplate(image, templ, out));
  EXPECT_EQ(out, (Point{1, 1}));
}

TEST_F(TemplateMatchTest, PaletteImagesCompareColoursExactly) {
  Bitmap image = Bitmap::Create(20, 10, 8);
  image.Palette()[1] = MakeColor(10, 20, 30);
  image.Palette()[2] = MakeColor(200, 100, 50);
  image.Fill(MakeColor(10, 20, 30));
  image.SetPixel(12, 4, MakeColor(200, 100, 50));
  Bitmap templ = Solid(3, 3, MakeColor(10, 20, 30), 24);
  templ.SetPixel(1, 1, MakeColor(200, 100, 50));
  Imaging().matchTolerance = 60;  // has no effect on palette comparisons
  Point out = kUnset;
  ASSERT_TRUE(FindTemplate(image, templ, out));
  EXPECT_EQ(out, (Point{12, 4}));
  // One channel off by one: a true-colour search at tolerance 60 finds it, a palette one does not.
  templ.SetPixel(1, 1, MakeColor(200, 101, 50));
  out = kUnset;
  EXPECT_FALSE(FindTemplate(image, templ, out));
  EXPECT_FALSE(FindTemplateFuzzy(image, templ, out, 50));  // no failure allowed either
  EXPECT_EQ(out, kUnset);
  EXPECT_TRUE(FindTemplate(ConvertToDisplayFormat(image), templ, out));
}

TEST_F(TemplateMatchTest, NullBitmapsFindNothing) {
  const Bitmap image = Solid(10, 10, 0);
  Point out = kUnset;
  EXPECT_FALSE(FindTemplate(image, Bitmap(), out));
  EXPECT_FALSE(FindTemplateFuzzy(image, Bitmap(), out, 100));
  EXPECT_FALSE(FindTemplate(Bitmap(), Solid(1, 1, 0), out));
  EXPECT_FALSE(FindTemplate(Bitmap(), Bitmap(), out));
  EXPECT_EQ(out, kUnset);
}

TEST_F(TemplateMatchTest, ResourceSearches) {
  const Bitmap pattern = LoadResourceBitmap(kPatternId);
  ASSERT_FALSE(pattern.IsNull());
  ASSERT_EQ(GetBitmapSize(pattern), (Size{5, 4}));

  // FindResourceInBitmap finds every copy in turn when each hit is spoiled by a frame.
  Bitmap strip = Solid(30, 60, MakeColor(250, 250, 250));
  Blit(strip, pattern, 3, 5);
  Blit(strip, pattern, 20, 40);
  Point out = kUnset;
  ASSERT_TRUE(FindResourceInBitmap(strip, kPatternId, out));
  EXPECT_EQ(out, (Point{5, 7}));
  DrawFrameOnBitmap(strip, InclusiveRect{out.x - 2, out.y - 2, out.x + 2, out.y + 1});
  ASSERT_TRUE(FindResourceInBitmap(strip, kPatternId, out));
  EXPECT_EQ(out, (Point{22, 42}));
  DrawFrameOnBitmap(strip, InclusiveRect{out.x - 2, out.y - 2, out.x + 2, out.y + 1});
  EXPECT_FALSE(FindResourceInBitmap(strip, kPatternId, out));
  EXPECT_EQ(out, (Point{22, 42}));

  // In a snapshot region, exactly and with two of its 20 pixels spoiled.
  Imaging().windowSnapshot = Noise(300, 200, rng_);
  Blit(Imaging().windowSnapshot, pattern, 130, 70);
  out = kUnset;
  ASSERT_TRUE(FindResourceInWindow(1, kPatternId, out, InclusiveRect{100, 50, 199, 149}));
  EXPECT_EQ(out, (Point{132, 72}));
  Imaging().windowSnapshot.SetPixel(130, 70, 0x123456);
  Imaging().windowSnapshot.SetPixel(134, 73, 0x654321);
  out = kUnset;
  EXPECT_FALSE(FindResourceInWindow(1, kPatternId, out, InclusiveRect{100, 50, 199, 149}));
  EXPECT_TRUE(FindResourceInWindowFuzzy(1, kPatternId, out, InclusiveRect{100, 50, 199, 149}, 10));
  EXPECT_EQ(out, (Point{132, 72}));
  out = kUnset;
  EXPECT_FALSE(FindResourceInWindowFuzzy(1, kPatternId, out, InclusiveRect{100, 50, 199, 149}, 5));
  EXPECT_EQ(out, kUnset);

  // A template the program lacks finds nothing.
  EXPECT_FALSE(FindResourceInWindow(1, kMissingId, out, InclusiveRect{0, 0, 299, 199}));
  EXPECT_FALSE(FindResourceInWindowFuzzy(1, kMissingId, out, InclusiveRect{0, 0, 299, 199}, 100));
  EXPECT_FALSE(FindResourceInBitmap(strip, kMissingId, out));
  EXPECT_EQ(out, kUnset);
}

}  // namespace
}  // namespace morvane
