// The production template search against the literal reference search: the same found flag and
// the same point on many random and adversarial pictures, exact and fuzzy, at and around the
// edges of the tolerance and of the allowance.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "imaging/capture.h"
#include "imaging/template_match.h"
#include "template_test_images.h"
#include "tests/common/literal_template_search.h"

namespace morvane {
namespace {

using testing::Blit;
using testing::Cut;
using testing::LiteralFindTemplate;
using testing::LiteralFindTemplateFuzzy;
using testing::Noise;
using testing::Nudge;
using testing::Solid;

struct Scenario {
  Bitmap image;
  Bitmap templ;
  int32_t tolerance = 0;
  int32_t percent = 0;
};

class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}

  int32_t Uniform(int32_t lo, int32_t hi) {  // inclusive
    return lo + static_cast<int32_t>(rng_() % static_cast<uint32_t>(hi - lo + 1));
  }
  bool OneIn(int n) { return rng_() % n == 0; }
  std::mt19937& Rng() { return rng_; }

  int32_t Tolerance() {
    static constexpr int32_t kValues[] = {0, 0, 1, 5, 25, 25, 40, 45, 55, 75, 254, 255, 300, -1};
    return kValues[rng_() % std::size(kValues)];
  }
  int32_t Percent() {
    static constexpr int32_t kValues[] = {0, 1, 10, 10, 15, 20, 20, 21, 33, 50, 100, 150, -1, -20};
    return kValues[rng_() % std::size(kValues)];
  }
  int Depth() { return OneIn(3) ? 24 : 32; }

  // Changes `count` distinct random pixels of the template by `delta` in one random channel.
  void Spoil(Bitmap& templ, int count, int delta) {
    const int32_t pixels = templ.Width() * templ.Height();
    std::vector<int32_t> order(pixels);
    for (int32_t i = 0; i < pixels; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), rng_);
    for (int i = 0; i < count && i < pixels; ++i) {
      const int32_t x = order[i] % templ.Width();
      const int32_t y = order[i] / templ.Width();
      templ.SetPixel(x, y, Nudge(templ.GetPixel(x, y), static_cast<int>(rng_() % 3), delta));
    }
  }

  // A template cut out of a noisy image with a number of pixels just outside (or just inside)
  // the tolerance, around the allowance.
  Scenario NearMiss() {
    Scenario s;
    s.tolerance = std::max(0, std::min(Tolerance(), 200));
    s.percent = Percent();
    const int colors = OneIn(2) ? 0 : Uniform(2, 5);
    s.image = Noise(Uniform(1, 50), Uniform(1, 30), rng_, Depth(), colors);
    const int32_t w = Uniform(1, std::min(12, s.image.Width()));
    const int32_t h = Uniform(1, std::min(8, s.image.Height()));
    s.templ = Cut(s.image, Uniform(0, s.image.Width() - w), Uniform(0, s.image.Height() - h), w, h,
                  Depth());
    const int32_t allowance = std::max(0, FuzzyAllowance(s.percent, w, h));
    Spoil(s.templ, std::max(0, allowance + Uniform(-1, 1)), s.tolerance + Uniform(0, 1));
    if (OneIn(3))
      Blit(s.image, s.templ, Uniform(0, s.image.Width() - w), Uniform(0, s.image.Height() - h));
    return s;
  }

  // Uniform felt with a few stray pixels and a few template copies, some of them spoiled.
  Scenario Felt() {
    Scenario s;
    s.tolerance = Tolerance();
    s.percent = Percent();
    const Color felt = MakeColor(69, 115, 83);
    s.image = Solid(Uniform(10, 90), Uniform(5, 40), felt, Depth());
    for (int i = Uniform(0, 30); i > 0; --i)
      s.image.SetPixel(Uniform(0, s.image.Width() - 1), Uniform(0, s.image.Height() - 1),
                       Nudge(felt, i % 3, s.tolerance + Uniform(-1, 2)));
    const int32_t w = Uniform(1, std::min(15, s.image.Width()));
    const int32_t h = Uniform(1, std::min(9, s.image.Height()));
    s.templ = Solid(w, h, felt, Depth());
    const Color spot = MakeColor(120, 80, 40);
    for (int i = Uniform(0, w * h / 3); i > 0; --i)
      s.templ.SetPixel(Uniform(0, w - 1), Uniform(0, h - 1), OneIn(2) ? spot : 0xFFFFFF);
    for (int copies = Uniform(0, 3); copies > 0; --copies) {
      Bitmap copy = Cut(s.templ, 0, 0, w, h);
      Spoil(copy, Uniform(0, 3), s.tolerance + Uniform(0, 1));
      Blit(s.image, copy, Uniform(0, s.image.Width() - w), Uniform(0, s.image.Height() - h));
    }
    return s;
  }

  // A white template over white areas that it nearly matches: only its last pixel, or a few
  // pixels around the allowance, differ by just over the tolerance.
  Scenario WhiteOnWhite() {
    Scenario s;
    s.tolerance = std::max(0, std::min(Tolerance(), 200));
    s.percent = Percent();
    const Color white = 0xFFFFFF;
    s.image = Solid(Uniform(5, 90), Uniform(3, 30), white, Depth());
    const int32_t w = Uniform(1, std::min(40, s.image.Width()));
    const int32_t h = Uniform(1, std::min(9, s.image.Height()));
    s.templ = Solid(w, h, white, Depth());
    const Color offWhite = Nudge(white, static_cast<int>(rng_() % 3), s.tolerance + 1);
    if (OneIn(2)) {
      s.templ.SetPixel(w - 1, h - 1, offWhite);
    } else {
      const int32_t allowance = std::max(0, FuzzyAllowance(s.percent, w, h));
      Spoil(s.templ, allowance + Uniform(0, 1), s.tolerance + 1);
    }
    // A few image pixels that take the template's off-white colour, so that now and then a
    // candidate does match.
    for (int i = Uniform(0, 3); i > 0; --i)
      s.image.SetPixel(Uniform(0, s.image.Width() - 1), Uniform(0, s.image.Height() - 1), offWhite);
    return s;
  }

  // Odd sizes: templates as large as the image or larger, 1 x 1 templates and images.
  Scenario OddSizes() {
    Scenario s;
    s.tolerance = Tolerance();
    s.percent = Percent();
    const int colors = Uniform(1, 3);
    s.image = Noise(Uniform(1, 6), Uniform(1, 6), rng_, Depth(), colors);
    switch (rng_() % 3) {
      case 0:
        s.templ = Cut(s.image, 0, 0, s.image.Width(), s.image.Height(), Depth());
        Spoil(s.templ, Uniform(0, 2), s.tolerance + Uniform(0, 1));
        break;
      case 1:
        s.templ = Noise(s.image.Width() + Uniform(0, 1), s.image.Height() + Uniform(0, 1), rng_,
                        Depth(), colors);
        break;
      default:
        s.templ = Noise(1, 1, rng_, Depth(), colors);
        break;
    }
    return s;
  }

  // A wide uniform area with specks on a grid and a uniform template: every window nearly
  // matches, so that an exact search hands over to the counting filter partway down.
  Scenario Speckled() {
    Scenario s;
    s.tolerance = std::max(0, std::min(Tolerance(), 100));
    s.percent = Percent();
    const Color ground = OneIn(2) ? 0xFFFFFF : MakeColor(69, 115, 83);
    s.image = Solid(Uniform(100, 220), Uniform(12, 40), ground, Depth());
    const int32_t w = Uniform(3, 30);
    const int32_t h = Uniform(2, 8);
    const int32_t pitchX = std::max(1, w + Uniform(-2, 1));
    const int32_t pitchY = std::max(1, h + Uniform(-1, 0));
    const Color speck = Nudge(ground, static_cast<int>(rng_() % 3), s.tolerance + Uniform(1, 40));
    for (int32_t y = Uniform(0, pitchY - 1); y < s.image.Height(); y += pitchY)
      for (int32_t x = Uniform(0, pitchX - 1); x < s.image.Width(); x += pitchX)
        s.image.SetPixel(x, y, speck);
    s.templ = Solid(w, h, ground, Depth());
    if (OneIn(2)) {  // a clean patch low in the image, where a window may match
      const int32_t left = Uniform(0, s.image.Width() - w);
      const int32_t lowest = s.image.Height() - h;
      const int32_t top = Uniform(std::min(s.image.Height() / 2, lowest), lowest);
      Blit(s.image, Solid(w + Uniform(-1, 0), h, ground), left, top);
    }
    if (OneIn(4)) s.templ.SetPixel(Uniform(0, w - 1), Uniform(0, h - 1), speck);
    return s;
  }

  // Palette pictures on either side: exact colour comparison whatever the tolerance.
  Scenario Palette() {
    Scenario s = NearMiss();
    if (OneIn(2)) {
      s.image = ToPalette(s.image);
    } else {
      s.templ = ToPalette(s.templ);
    }
    return s;
  }

  // A larger picture of few colours, wide enough for the vector row scans and for the group
  // counts of fuzzy searches to matter.
  Scenario Large() {
    Scenario s;
    s.tolerance = std::max(0, Tolerance());
    s.percent = Percent();
    s.image = Noise(Uniform(60, 160), Uniform(20, 60), rng_, Depth(), Uniform(2, 4));
    const int32_t w = Uniform(3, 24);
    const int32_t h = Uniform(2, 12);
    s.templ = Cut(s.image, Uniform(0, s.image.Width() - w), Uniform(0, s.image.Height() - h), w, h,
                  Depth());
    const int32_t allowance = std::max(0, FuzzyAllowance(s.percent, w, h));
    Spoil(s.templ, allowance + Uniform(0, 2), s.tolerance + 1);
    return s;
  }

 private:
  Bitmap ToPalette(const Bitmap& source) {
    Bitmap out = Bitmap::Create(source.Width(), source.Height(), 8);
    // Entries for the colours present (up to 255 of them), so that the copy keeps its colours.
    std::vector<Color> seen;
    for (int32_t y = 0; y < source.Height(); ++y)
      for (int32_t x = 0; x < source.Width(); ++x) {
        const Color c = source.GetPixel(x, y);
        if (std::find(seen.begin(), seen.end(), c) == seen.end() && seen.size() < 256)
          seen.push_back(c);
      }
    for (std::size_t i = 0; i < seen.size(); ++i) out.Palette()[i] = seen[i];
    for (int32_t y = 0; y < source.Height(); ++y)
      for (int32_t x = 0; x < source.Width(); ++x) out.SetPixel(x, y, source.GetPixel(x, y));
    return out;
  }

  std::mt19937 rng_;
};

struct Tally {
  int found = 0;
  int missed = 0;
};

// Runs both searches of one scenario through both implementations.
void ExpectSameAsLiteral(const Scenario& s, const std::string& label, Tally& tally) {
  Imaging().matchTolerance = s.tolerance;
  const Point unset{-5, -6};
  Point fast = unset, literal = unset;
  const bool fastFound = FindTemplate(s.image, s.templ, fast);
  const bool literalFound = LiteralFindTemplate(s.image, s.templ, literal);
  ASSERT_EQ(fastFound, literalFound) << label << " exact, tolerance " << s.tolerance;
  ASSERT_EQ(fast, literal) << label << " exact, tolerance " << s.tolerance;
  (literalFound ? tally.found : tally.missed)++;

  fast = unset, literal = unset;
  const bool fastFuzzy = FindTemplateFuzzy(s.image, s.templ, fast, s.percent);
  const bool literalFuzzy = LiteralFindTemplateFuzzy(s.image, s.templ, literal, s.percent);
  ASSERT_EQ(fastFuzzy, literalFuzzy)
      << label << " fuzzy " << s.percent << "%, tolerance " << s.tolerance;
  ASSERT_EQ(fast, literal) << label << " fuzzy " << s.percent << "%, tolerance " << s.tolerance;
  (literalFuzzy ? tally.found : tally.missed)++;
}

class TemplateDifferentialTest : public ::testing::Test {};

TEST_F(TemplateDifferentialTest, ProductionSearchEqualsLiteralSearch) {
  using Make = Scenario (Generator::*)();
  struct Kind {
    const char* name;
    Make make;
    int runs;
  };
  const Kind kinds[] = {{"near-miss", &Generator::NearMiss, 1500},
                        {"felt", &Generator::Felt, 600},
                        {"white-on-white", &Generator::WhiteOnWhite, 600},
                        {"odd sizes", &Generator::OddSizes, 500},
                        {"palette", &Generator::Palette, 300},
                        {"large", &Generator::Large, 60},
                        {"speckled", &Generator::Speckled, 150}};
  for (const Kind& kind : kinds) {
    Generator generator(std::hash<std::string>{}(kind.name) & 0xFFFFFFFF);
    Tally tally;
    for (int run = 0; run < kind.runs; ++run) {
      const Scenario s = (generator.*kind.make)();
      ExpectSameAsLiteral(s, std::string(kind.name) + " #" + std::to_string(run), tally);
      if (HasFatalFailure()) return;
    }
    // Each kind must put both outcomes to the test.
    EXPECT_GT(tally.found, kind.runs / 10) << kind.name;
    EXPECT_GT(tally.missed, kind.runs / 10) << kind.name;
  }
}

}  // namespace
}  // namespace morvane
