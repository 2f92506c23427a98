// Where the main window opens: the top-left corner, unless that would hide a browser window; then
// beside the browsers, or where it hides the least of them.
#include <gtest/gtest.h>

#include "app/window_placement.h"

namespace morvane {
namespace {

struct PlacementCase {
  const char* name;
  Rect workArea;
  std::vector<Rect> browsers;
  Point expected;
};

TEST(WindowPlacement, StaysClearOfBrowsers) {
  const Size window{233, 370};
  const PlacementCase cases[] = {
      {"no browser", {0, 0, 1600, 1000}, {}, {0, 0}},
      {"work area below a panel", {0, 30, 1600, 1000}, {}, {0, 30}},
      {"browser elsewhere", {0, 0, 1600, 1000}, {{400, 0, 1300, 800}}, {0, 0}},
      {"browser at the corner", {0, 0, 1600, 1000}, {{0, 0, 900, 700}}, {900, 0}},
      {"rightmost of two browsers",
       {0, 0, 1600, 1000},
       {{0, 0, 900, 700}, {100, 50, 1100, 600}},
       {1100, 0}},
      {"no room beside it: the corner that hides least",
       {0, 0, 1600, 1000},
       {{0, 0, 1500, 900}},
       {1367, 630}},
      {"no room at either side: the corner that hides least",
       {0, 0, 1600, 1000},
       {{200, 0, 1600, 800}},
       {0, 630}},
      {"below a wide browser", {0, 0, 1600, 1000}, {{0, 0, 1500, 600}}, {0, 600}},
      {"on the browser's monitor", {1600, 0, 3200, 1000}, {{1600, 0, 2500, 700}}, {2500, 0}},
      {"browser touching the corner only at its edge",
       {0, 0, 1600, 1000},
       {{233, 0, 900, 700}},
       {0, 0}},
  };
  for (const PlacementCase& c : cases) {
    EXPECT_EQ(ChooseWindowPlace(c.workArea, window, c.browsers), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace morvane
