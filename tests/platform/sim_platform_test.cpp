#include "platform/sim/sim_platform.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Handles = std::vector<WindowHandle>;

TEST(SimPlatformTest, WindowsStackTopmostFirstWithDescendantsInOrder) {
  SimPlatform sim(100, 100);
  const WindowHandle a = sim.AddWindow({"A", "first", Rect{0, 0, 10, 10}});
  const WindowHandle b = sim.AddWindow({"B", "second", Rect{5, 5, 50, 40}});
  EXPECT_EQ(sim.TopLevelWindows(), (Handles{b, a}));
  const WindowHandle child = sim.AddWindow({"C", "", Rect{6, 6, 20, 20}, true, false, b});
  const WindowHandle grandchild = sim.AddWindow({"D", "", Rect{7, 7, 8, 8}, true, false, child});
  const WindowHandle second = sim.AddWindow({"E", "", Rect{6, 6, 9, 9}, true, false, b});
  EXPECT_EQ(sim.TopLevelWindows(), (Handles{b, a}));
  EXPECT_EQ(sim.Descendants(b), (Handles{second, child, grandchild}));
  EXPECT_EQ(sim.ParentWindow(grandchild), child);
  EXPECT_EQ(sim.ParentWindow(b), kNoWindow);
  EXPECT_EQ(sim.AddWindow({"F", "", {}, true, false, 0x9999}), kNoWindow);

  sim.RaiseWindow(a);
  EXPECT_EQ(sim.TopLevelWindows(), (Handles{a, b}));
  EXPECT_EQ(sim.WindowClassName(b), "B");
  EXPECT_EQ(sim.WindowTitle(a), "first");

  sim.RemoveWindow(b);
  EXPECT_FALSE(sim.IsLiveWindow(b));
  EXPECT_FALSE(sim.IsLiveWindow(grandchild));
  EXPECT_EQ(sim.TopLevelWindows(), (Handles{a}));
  EXPECT_TRUE(sim.IsLiveWindow(sim.DesktopWindow()));
  EXPECT_NE(sim.DesktopWindow(), a);
}

TEST(SimPlatformTest, WindowFromPointFindsTheDeepestVisibleWindowOnTop) {
  SimPlatform sim(100, 100);
  const WindowHandle back = sim.AddWindow({"Back", "b", Rect{0, 0, 60, 60}});
  const WindowHandle front = sim.AddWindow({"Front", "f", Rect{20, 20, 80, 80}});
  const WindowHandle page = sim.AddWindow({"Page", "", Rect{30, 30, 50, 50}, true, false, front});
  sim.AddWindow({"Hidden", "h", Rect{0, 0, 100, 100}, false});
  sim.AddWindow({"Minimised", "m", Rect{0, 0, 100, 100}, true, true});
  EXPECT_EQ(sim.WindowFromPoint({10, 10}), back);
  EXPECT_EQ(sim.WindowFromPoint({25, 25}), front);
  EXPECT_EQ(sim.WindowFromPoint({30, 30}), page);
  EXPECT_EQ(sim.WindowFromPoint({50, 50}), front);  // right and bottom are exclusive
  EXPECT_EQ(sim.WindowFromPoint({90, 10}), kNoWindow);
  sim.RaiseWindow(back);
  EXPECT_EQ(sim.WindowFromPoint({30, 30}), back);
}

TEST(SimPlatformTest, RectanglesStatesAndResize) {
  SimPlatform sim(100, 100);
  const WindowHandle w = sim.AddWindow({"A", "t", Rect{10, 20, 30, 50}, false, true});
  Rect r;
  ASSERT_TRUE(sim.GetWindowRect(w, r));
  EXPECT_EQ(r, (Rect{10, 20, 30, 50}));
  EXPECT_FALSE(sim.IsWindowVisible(w));
  EXPECT_TRUE(sim.IsWindowMinimized(w));
  ASSERT_TRUE(sim.ResizeWindow(w, 848, 600));
  ASSERT_TRUE(sim.GetWindowRect(w, r));
  EXPECT_EQ(r, (Rect{10, 20, 858, 620}));
  EXPECT_FALSE(sim.ResizeWindow(0x9999, 1, 1));
  ASSERT_TRUE(sim.GetWindowRect(sim.DesktopWindow(), r));
  EXPECT_EQ(r, (Rect{0, 0, 100, 100}));
  EXPECT_EQ(sim.WindowClassName(0x9999), "");
}

TEST(SimPlatformTest, CaptureCopiesTheScreenAndCanBeMadeToFail) {
  SimPlatform sim(2, 2);
  sim.Screen().SetPixel(1, 1, MakeColor(1, 2, 3));
  uint8_t out[8] = {};
  ASSERT_TRUE(sim.CaptureScreen(1, 1, 2, 1, out, 8));
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[2], 1);
  EXPECT_EQ(out[4], 0);  // beyond the right edge
  sim.SetCaptureFails(true);
  EXPECT_FALSE(sim.CaptureScreen(0, 0, 1, 1, out, 4));
  EXPECT_FALSE(SimPlatform().CaptureScreen(0, 0, 1, 1, out, 4));      // no screen
  EXPECT_FALSE(SimPlatform(2, 2).CaptureScreen(0, 0, 2, 1, out, 4));  // stride too small
  EXPECT_EQ(sim.CaptureCount(), 2);
}

}  // namespace
}  // namespace morvane
