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

// Two monitors: the primary at 0,0 with a task bar at its bottom, another left of it (negative
// coordinates) with a panel at its top. The window opens on the monitor that shows most of the
// first browser, whole on that monitor's work area, beside the browsers there only.
TEST(WindowPlacement, OnTheBrowsersMonitor) {
  const std::vector<MonitorInfo> monitors = {
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 100, true},
      {{-1280, 0, 0, 1024}, {-1280, 30, 0, 1024}, 150, false},
  };
  const Size window{233, 387};
  const struct {
    const char* name;
    std::vector<Rect> browsers;
    int monitor;
    Point expected;
  } cases[] = {
      {"no browser: the primary's work area", {}, 0, {0, 0}},
      {"browser on the left monitor", {{-1280, 30, -416, 730}}, 1, {-416, 30}},
      {"browser on the primary, another on the left one",
       {{0, 0, 864, 700}, {-1280, 30, -300, 730}},
       0,
       {864, 0}},
      {"browser across the seam, mostly on the left: that monitor's corner that hides least",
       {{-1200, 100, 100, 800}},
       1,
       {-1280, 637}},
      {"browser across the seam, mostly on the primary: right of it",
       {{-200, 100, 664, 800}},
       0,
       {664, 100}},
      {"browser filling the left monitor: its work area's corner",
       {{-1280, 30, 0, 1024}},
       1,
       {-233, 637}},
      {"browser at the left monitor's right edge: the work area's corner stays clear",
       {{-864, 30, 0, 730}},
       1,
       {-1280, 30}},
  };
  for (const auto& c : cases) {
    const int index = MonitorForMainWindow(monitors, c.browsers);
    ASSERT_EQ(index, c.monitor) << c.name;
    const Point place =
        PlaceOnMonitor(monitors[static_cast<std::size_t>(index)], window, c.browsers);
    EXPECT_EQ(place, c.expected) << c.name;
    const Rect placed{place.x, place.y, place.x + window.width, place.y + window.height};
    EXPECT_TRUE(monitors[static_cast<std::size_t>(index)].workArea.Encloses(placed)) << c.name;
  }
  // The primary is found by its flag wherever it is listed.
  const std::vector<MonitorInfo> primaryLast = {monitors[1], monitors[0]};
  EXPECT_EQ(MonitorForMainWindow(primaryLast, {}), 1);
  EXPECT_EQ(MonitorForMainWindow({}, {}), -1);
}

}  // namespace
}  // namespace morvane
