// The page-area fit's step rule against a model of Chromium on a display scaled by a fraction: the
// window is laid out in the browser's own pixels (the scale's multiple of ours), so a page area a
// pixel wider or taller than another may never be shown.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/page_fit.h"

namespace morvane {
namespace {

// A browser at scale num/den: the window's extent in its own pixels is rounded down, the frame
// (tabs, toolbar, borders) takes `frame` of those, and the page area is turned back into ours
// rounded down or to the nearest pixel.
struct ScaledBrowser {
  int32_t num;
  int32_t den;
  Size frame;  // in the browser's pixels
  bool roundToNearest;

  int32_t PageExtent(int32_t window, int32_t frameExtent) const {
    const int32_t own = window * den / num - frameExtent;
    const double ours = static_cast<double>(own) * num / den;
    return static_cast<int32_t>(roundToNearest ? std::lround(ours) : std::floor(ours));
  }
  Size Page(Size window) const {
    return {PageExtent(window.width, frame.width), PageExtent(window.height, frame.height)};
  }
  // The page extent nearest the wanted one that the browser shows: the wanted one if some window
  // gives it, else the smallest larger one.
  static int32_t Nearest(int32_t wanted, auto extentOf) {
    int32_t best = INT32_MAX;
    for (int32_t w = 300; w < 2000; ++w) {
      const int32_t p = extentOf(w);
      if (p >= wanted && p < best) best = p;
    }
    return best;
  }
};

struct ScaledCase {
  std::string name;
  ScaledBrowser browser;
  Size start;
};

class PageFitScaledTest : public ::testing::TestWithParam<ScaledCase> {};

// Each call measures the page area afresh and takes one step, as the renderer resize does. The fit
// must end within its step limit on the wanted page area, or, where the browser never shows it,
// on the smallest larger one, and stay there.
TEST_P(PageFitScaledTest, EndsOnTheWantedPageAreaOrTheNearestLargerOne) {
  const ScaledBrowser& b = GetParam().browser;
  const Size wanted = kWantedPageSize;
  const Size expected{ScaledBrowser::Nearest(
                          wanted.width, [&](int32_t w) { return b.PageExtent(w, b.frame.width); }),
                      ScaledBrowser::Nearest(wanted.height, [&](int32_t h) {
                        return b.PageExtent(h, b.frame.height);
                      })};
  Size window = GetParam().start;
  std::vector<PageFitTrial> trials;
  int32_t steps = 0;
  PageFitStep step = NextPageFitStep(window, b.Page(window), trials);
  while (step.kind == PageFitStep::Kind::kResize) {
    ASSERT_LT(steps, kMaxPageFitSteps)
        << "window " << window.width << "x" << window.height << ", page " << b.Page(window).width
        << "x" << b.Page(window).height;
    trials.push_back({window, b.Page(window)});
    window = step.window;
    ++steps;
    step = NextPageFitStep(window, b.Page(window), trials);
  }
  EXPECT_EQ(b.Page(window), expected);
  EXPECT_EQ(step.kind,
            expected == wanted ? PageFitStep::Kind::kFitted : PageFitStep::Kind::kSettled);
  // Measured again at the size it ended on, the fit stays.
  trials.push_back({window, b.Page(window)});
  EXPECT_NE(NextPageFitStep(window, b.Page(window), trials).kind, PageFitStep::Kind::kResize);
}

std::vector<ScaledCase> ScaledCases() {
  std::vector<ScaledCase> cases;
  const struct {
    const char* name;
    int32_t num;
    int32_t den;
  } scales[] = {{"Scale125", 5, 4}, {"Scale150", 3, 2}, {"Scale100", 1, 1}};
  const Size starts[] = {{1000, 800}, {700, 500}, {1200, 900}};
  for (const auto& s : scales) {
    for (int32_t frame = 0; frame < 5; ++frame) {
      for (const bool nearest : {false, true}) {
        for (size_t i = 0; i < std::size(starts); ++i) {
          cases.push_back({std::string(s.name) + "Frame" + std::to_string(frame) +
                               (nearest ? "Nearest" : "Down") + "Start" + std::to_string(i),
                           {s.num, s.den, {4 + frame, 70 + 3 * frame}, nearest},
                           starts[i]});
        }
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Browsers, PageFitScaledTest, ::testing::ValuesIn(ScaledCases()),
                         [](const ::testing::TestParamInfo<ScaledCase>& info) {
                           return info.param.name;
                         });

// The rule itself, step by step, for a browser whose page width goes 847, 849 for neighbouring
// window widths: one step back, one forward again, then it settles.
TEST(PageFitStepRule, TriesTheNeighbouringWidthThenSettlesOnTheLargerPage) {
  std::vector<PageFitTrial> trials = {{{903, 680}, {843, 600}}};
  PageFitStep step = NextPageFitStep({908, 680}, {849, 600}, trials);
  EXPECT_EQ(step.kind, PageFitStep::Kind::kResize);
  EXPECT_EQ(step.window, (Size{907, 680}));
  trials.push_back({{908, 680}, {849, 600}});
  step = NextPageFitStep({907, 680}, {847, 600}, trials);
  EXPECT_EQ(step.kind, PageFitStep::Kind::kResize);
  EXPECT_EQ(step.window, (Size{908, 680}));
  trials.push_back({{907, 680}, {847, 600}});
  step = NextPageFitStep({908, 680}, {849, 600}, trials);
  EXPECT_EQ(step.kind, PageFitStep::Kind::kSettled);
}

}  // namespace
}  // namespace morvane
