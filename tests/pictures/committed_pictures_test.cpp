// The committed pictures are exactly what the generator makes, and the embedded templates have the
// sizes and contents the screen reader relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "imaging/capture.h"
#include "tools/make-pictures/picture_set.h"

namespace morvane::pictures {
namespace {

TEST(CommittedPictures, EqualTheGeneratorsOutputByteForByte) {
  std::string error;
  const auto problems = CheckPictures(MORVANE_SOURCE_DIR, error);
  ASSERT_TRUE(problems.has_value()) << error;
  for (const std::string& problem : *problems) ADD_FAILURE() << problem;
  EXPECT_TRUE(problems->empty()) << "run morvane-make-pictures --out-dir <repository>";
}

TEST(CommittedPictures, EveryBitmapHasItsSize) {
  struct Expected {
    uint16_t id;
    int32_t width;
    int32_t height;
  };
  std::vector<Expected> sizes = {{157, 15, 9},  {204, 19, 8},  {988, 23, 23},   {201, 11, 3},
                                 {202, 40, 6},  {203, 40, 6},  {205, 40, 12},   {206, 40, 12},
                                 {207, 23, 14}, {208, 23, 14}, {209, 36, 7},    {210, 36, 7},
                                 {986, 85, 8},  {987, 85, 8},  {989, 82, 9},    {990, 83, 9},
                                 {993, 78, 9},  {994, 83, 8},  {156, 227, 328}, {158, 23, 23}};
  for (uint16_t id = 138; id <= 164; ++id) {
    if (id != 156 && id != 157 && id != 158) sizes.push_back({id, 97, 34});
  }
  for (const Expected& e : sizes) {
    const Bitmap bitmap = LoadResourceBitmap(e.id);
    ASSERT_FALSE(bitmap.IsNull()) << e.id;
    EXPECT_EQ(bitmap.Width(), e.width) << e.id;
    EXPECT_EQ(bitmap.Height(), e.height) << e.id;
  }
}

int MaxChannelDifference(const Bitmap& a, const Bitmap& b) {
  int most = 0;
  for (int32_t y = 0; y < a.Height(); ++y) {
    for (int32_t x = 0; x < a.Width(); ++x) {
      const Color p = a.GetPixel(x, y);
      const Color q = b.GetPixel(x, y);
      most = std::max({most, std::abs(RedOf(p) - RedOf(q)), std::abs(GreenOf(p) - GreenOf(q)),
                       std::abs(BlueOf(p) - BlueOf(q))});
    }
  }
  return most;
}

TEST(CommittedPictures, PairsHoldTheSameImageAnd205And206DifferByOne) {
  for (auto [a, b] : {std::pair{202, 203}, {207, 208}, {209, 210}, {986, 987}}) {
    EXPECT_EQ(MaxChannelDifference(LoadResourceBitmap(a), LoadResourceBitmap(b)), 0) << a;
  }
  EXPECT_EQ(MaxChannelDifference(LoadResourceBitmap(205), LoadResourceBitmap(206)), 1);
}

bool Near(Color c, Color want, int tolerance) {
  return std::abs(RedOf(c) - RedOf(want)) <= tolerance &&
         std::abs(GreenOf(c) - GreenOf(want)) <= tolerance &&
         std::abs(BlueOf(c) - BlueOf(want)) <= tolerance;
}

TEST(CommittedPictures, TemplatesShowWhatTheyAreNamedFor) {
  // Board anchor: light-brown edge on the left, felt on the right, a brown spot in the felt.
  const Bitmap anchor = LoadResourceBitmap(157);
  EXPECT_GT(RedOf(anchor.GetPixel(0, 4)), 150);
  EXPECT_EQ(anchor.GetPixel(14, 0), MakeColor(69, 115, 83));
  EXPECT_LT(GreenOf(anchor.GetPixel(10, 4)), RedOf(anchor.GetPixel(10, 4)));
  // The dimmed anchor's felt is about half as bright.
  EXPECT_TRUE(Near(LoadResourceBitmap(204).GetPixel(18, 0), MakeColor(34, 57, 41), 1));
  // Home icon: white house on slate.
  const Bitmap home = LoadResourceBitmap(988);
  EXPECT_EQ(home.GetPixel(0, 0), MakeColor(41, 44, 55));
  EXPECT_EQ(home.GetPixel(5, 14), MakeColor(255, 255, 255));
  EXPECT_EQ(home.GetPixel(11, 3), MakeColor(255, 255, 255));  // the roof's ridge
  // Card edge: a light grey row over two white rows.
  const Bitmap edge = LoadResourceBitmap(201);
  for (int32_t x = 0; x < 11; ++x) {
    EXPECT_TRUE(Near(edge.GetPixel(x, 0), MakeColor(186, 186, 186), 10)) << x;
    EXPECT_EQ(edge.GetPixel(x, 1), MakeColor(255, 255, 255)) << x;
    EXPECT_EQ(edge.GetPixel(x, 2), MakeColor(255, 255, 255)) << x;
  }
  // CONTINUE: blue lettering on white.
  const Bitmap word = LoadResourceBitmap(987);
  int white = 0;
  int blue = 0;
  for (int32_t y = 0; y < word.Height(); ++y) {
    for (int32_t x = 0; x < word.Width(); ++x) {
      const Color c = word.GetPixel(x, y);
      white += c == MakeColor(255, 255, 255);
      blue += BlueOf(c) > 150 && RedOf(c) < 100;
    }
  }
  EXPECT_GT(white, 0);
  EXPECT_GT(blue, 50);
  EXPECT_EQ(white + blue, 85 * 8);
}

}  // namespace
}  // namespace morvane::pictures
