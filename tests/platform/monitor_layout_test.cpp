// The monitor arithmetic on hand-made layouts: a monitor left of the primary (negative
// coordinates), one above it, mixed scales, the seam pixels between two monitors, work areas with
// panels, and a toolkit's logical pixels carried to device pixels and back.
#include "platform/monitor_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane {
namespace {

// The primary 1920 x 1080 at 0,0 (a 40-pixel task bar at its bottom), a 1280 x 1024 monitor left
// of it at 150 % (a 30-pixel panel at its top), and a 1600 x 900 monitor above the primary.
const std::vector<MonitorInfo> kLayout = {
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 100, true},
    {{-1280, 0, 0, 1024}, {-1280, 30, 0, 1024}, 150, false},
    {{0, -900, 1600, 0}, {0, -900, 1600, 0}, 200, false},
};

TEST(MonitorLayout, ThePixelAndItsMonitor) {
  const struct {
    Point p;
    int monitor;
  } cases[] = {
      {{0, 0}, 0},       {{-1, 0}, 1},      {{-1280, 0}, 1},  {{-1281, 0}, -1},
      {{1919, 1079}, 0}, {{1920, 500}, -1}, {{-1, 1023}, 1},  {{-1, 1024}, -1},
      {{0, -1}, 2},      {{1599, -900}, 2}, {{1600, -1}, -1}, {{-1, -1}, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MonitorAt(kLayout, c.p), c.monitor) << c.p.x << "," << c.p.y;
  }
}

TEST(MonitorLayout, TheMonitorThatShowsMostOfAWindow) {
  const struct {
    const char* name;
    Rect window;
    int monitor;
  } cases[] = {
      {"whole on the primary", {100, 100, 900, 700}, 0},
      {"whole on the left monitor", {-1200, 40, -300, 700}, 1},
      {"straddling the seam, more on the left", {-600, 100, 200, 700}, 1},
      {"straddling the seam, more on the primary", {-200, 100, 600, 700}, 0},
      {"half and half: the earlier monitor", {-400, 100, 400, 700}, 0},
      {"one column over the seam", {-900, 100, 1, 700}, 1},
      {"above the primary", {100, -800, 900, -100}, 2},
      {"off every monitor, right of the primary", {2500, 100, 3000, 500}, 0},
      {"off every monitor, far left", {-3000, 100, -2000, 500}, 1},
      {"empty, on the left monitor", {-500, 200, -500, 200}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MonitorOf(kLayout, c.window), c.monitor) << c.name;
  }
  EXPECT_EQ(MonitorOf({}, {0, 0, 10, 10}), -1);
}

TEST(MonitorLayout, TheWorkAreaIsTheWindowsOwnMonitors) {
  const Rect fallback{0, 0, 800, 600};
  EXPECT_EQ(WorkAreaOf(kLayout, {-600, 100, 200, 700}, fallback), (Rect{-1280, 30, 0, 1024}));
  EXPECT_EQ(WorkAreaOf(kLayout, {100, 100, 900, 700}, fallback), (Rect{0, 0, 1920, 1040}));
  EXPECT_EQ(WorkAreaOf({}, {100, 100, 900, 700}, fallback), fallback);
}

TEST(MonitorLayout, LogicalAndDevicePixels) {
  const struct {
    UnitScale units;
    Point logical;
    Point device;
  } cases[] = {
      {{{0, 0}, 1.0}, {100, 200}, {100, 200}},
      {{{0, 0}, 1.5}, {100, 200}, {150, 300}},
      {{{0, 0}, 2.0}, {959, 539}, {1918, 1078}},
      // A monitor at 1920,0 at 150 %: its corner is the same in both units.
      {{{1920, 0}, 1.5}, {1920, 0}, {1920, 0}},
      {{{1920, 0}, 1.5}, {2000, 100}, {2040, 150}},
      // Left of the primary: distances from its corner scale, the corner stays.
      {{{-1280, 0}, 1.25}, {-1280, 40}, {-1280, 50}},
      {{{-1280, 0}, 1.25}, {-600, 400}, {-430, 500}},
      {{{0, -900}, 2.0}, {100, -850}, {200, -800}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LogicalToDevice(c.logical, c.units), c.device) << c.units.ratio;
    EXPECT_EQ(DeviceToLogical(c.device, c.units), c.logical) << c.units.ratio;
  }
  EXPECT_EQ(LogicalToDevice(Size{233, 387}, UnitScale{{0, 0}, 1.5}), (Size{350, 581}));
  EXPECT_EQ(LogicalToDevice(Rect{-1280, 0, -256, 819}, UnitScale{{-1280, 0}, 1.25}),
            (Rect{-1280, 0, 0, 1024}));
}

}  // namespace
}  // namespace morvane
