#include "tests/common/backend_contract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace morvane::contract {
namespace {

using Case = void (*)(ContractDesktop& desktop);

// Dispatches the backend's messages for `ms` milliseconds of its own clock.
void DispatchFor(Platform& port, uint32_t ms) {
  const uint32_t start = port.TickCount();
  while (port.TickCount() - start < ms) {
    if (!port.DispatchOneMessage()) port.Sleep(5);
  }
}

// Dispatches until `done` holds or `ms` milliseconds passed; `done`'s last answer.
template <typename Done>
bool DispatchUntil(Platform& port, Done done, uint32_t ms) {
  const uint32_t start = port.TickCount();
  while (!done() && port.TickCount() - start < ms) {
    if (!port.DispatchOneMessage()) port.Sleep(5);
  }
  return done();
}

Rect RectOf(Platform& port, WindowHandle window) {
  Rect rect;
  EXPECT_TRUE(port.GetWindowRect(window, rect)) << "window " << window;
  return rect;
}

std::ptrdiff_t PlaceIn(const std::vector<WindowHandle>& list, WindowHandle window) {
  const auto at = std::find(list.begin(), list.end(), window);
  return at == list.end() ? -1 : at - list.begin();
}

// --- The cases -------------------------------------------------------------------------------

// Timers run from message dispatching only, each at its own pace, again and again until killed;
// arming an armed id replaces its callback; killing an id never armed does nothing.
void TimersFireFromDispatchingUntilKilled(ContractDesktop& desktop) {
  Platform& port = desktop.Backend();
  int fast = 0;
  int slow = 0;
  int distant = 0;
  int replacement = 0;
  ASSERT_TRUE(port.ArmTimer(0, 15, [&] { ++fast; }));
  ASSERT_TRUE(port.ArmTimer(41, 25, [&] { ++slow; }));
  ASSERT_TRUE(port.ArmTimer(42, 60000, [&] { ++distant; }));
  port.Sleep(60);
  EXPECT_EQ(fast + slow, 0) << "fired without dispatching";
  EXPECT_TRUE(DispatchUntil(
      port, [&] { return fast >= 3 && slow >= 2; }, 5000))
      << fast << " " << slow;
  ASSERT_TRUE(port.ArmTimer(41, 20, [&] { ++replacement; }));
  const uint32_t armed = port.TickCount();
  const int slowAtReplace = slow;
  EXPECT_TRUE(DispatchUntil(
      port, [&] { return replacement >= 2; }, 5000))
      << replacement;
  EXPECT_GE(port.TickCount() - armed, 35u) << "two periods of 20 ms (a coarse clock allowed for)";
  EXPECT_EQ(slow, slowAtReplace) << "the replaced callback ran again";
  port.KillTimer(0);
  port.KillTimer(41);
  port.KillTimer(99);  // never armed
  const int fastAtKill = fast;
  const int replacementAtKill = replacement;
  DispatchFor(port, 120);
  EXPECT_EQ(fast, fastAtKill) << "a killed timer fired";
  EXPECT_EQ(replacement, replacementAtKill) << "a killed timer fired";
  EXPECT_EQ(distant, 0);
  port.KillTimer(42);
}

// A new top-level window comes before the older ones in the stacking order (topmost first).
void NewWindowsStackOnTop(ContractDesktop& desktop) {
  Platform& port = desktop.Backend();
  const WindowHandle older = desktop.AddWindow({.title = "older", .rect = {100, 100, 300, 250}});
  const WindowHandle newer = desktop.AddWindow({.title = "newer", .rect = {420, 120, 600, 260}});
  ASSERT_NE(older, kNoWindow);
  ASSERT_NE(newer, kNoWindow);
  const std::vector<WindowHandle> list = port.TopLevelWindows();
  const std::ptrdiff_t olderAt = PlaceIn(list, older);
  const std::ptrdiff_t newerAt = PlaceIn(list, newer);
  ASSERT_GE(olderAt, 0);
  ASSERT_GE(newerAt, 0);
  EXPECT_LT(newerAt, olderAt);
  EXPECT_EQ(port.WindowTitle(newer), "newer");
  EXPECT_EQ(port.KindOf(newer), WindowKind{}) << "an ordinary application window";
  EXPECT_EQ(port.ParentWindow(newer), kNoWindow);
}

// The window at a point is the topmost one there; outside the screen there is none.
void WindowAtPointIsTheTopmost(ContractDesktop& desktop) {
  Platform& port = desktop.Backend();
  const WindowHandle lower = desktop.AddWindow({.rect = {100, 100, 300, 300}});
  const WindowHandle upper = desktop.AddWindow({.rect = {250, 150, 450, 350}});
  ASSERT_NE(lower, kNoWindow);
  ASSERT_NE(upper, kNoWindow);
  const Rect lowerRect = RectOf(port, lower);
  const Rect upperRect = RectOf(port, upper);
  desktop.Settle();
  const struct {
    Point point;
    WindowHandle expected;
  } cases[] = {
      {{lowerRect.left + 20, lowerRect.bottom - 20}, lower},  // the lower window alone
      {{upperRect.left + 20, (upperRect.top + lowerRect.bottom) / 2}, upper},  // where both lie
      {{upperRect.right - 1, upperRect.bottom - 1}, upper},
      {{-1, 10}, kNoWindow},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(port.WindowFromPoint(c.point), c.expected) << c.point.x << "," << c.point.y;
  }
}

// Within a window, the window at a point is the deepest child window there, its right and bottom
// edges excluded.
void WindowAtPointIsTheDeepestChild(ContractDesktop& desktop) {
  if (const std::string why = desktop.WhyNoChildWindows(); !why.empty()) GTEST_SKIP() << why;
  Platform& port = desktop.Backend();
  const WindowHandle parent = desktop.AddWindow({.rect = {250, 150, 450, 350}});
  ASSERT_NE(parent, kNoWindow);
  const WindowHandle child = desktop.AddWindow(
      {.className = "MorvaneContractChild", .rect = {120, 120, 180, 170}, .parent = parent});
  ASSERT_NE(child, kNoWindow);
  const Rect childRect = RectOf(port, child);
  desktop.Settle();
  const struct {
    Point point;
    WindowHandle expected;
  } cases[] = {
      {childRect.Centre(), child},
      {{childRect.right - 1, childRect.bottom - 1}, child},
      {{childRect.right, childRect.bottom}, parent},  // right and bottom are exclusive
      {{childRect.left - 1, childRect.top}, parent},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(port.WindowFromPoint(c.point), c.expected) << c.point.x << "," << c.point.y;
  }
  // (Which descendants a window lists is each backend's own: the X11 one reports a browser's
  // page as its child and nothing for other windows.)
  EXPECT_EQ(port.ParentWindow(child), parent);
}

// Captures copy the screen's pixels exactly; what lies outside the screen is black.
void CaptureIsExactAndBlackOutsideTheScreen(ContractDesktop& desktop) {
  Platform& port = desktop.Backend();
  const Color colour = MakeColor(30, 160, 90);
  const WindowHandle window = desktop.AddWindow({.rect = {200, 200, 360, 320}, .colour = colour});
  ASSERT_NE(window, kNoWindow);
  desktop.Settle();
  const Point centre = RectOf(port, window).Centre();
  constexpr int32_t kBlock = 8;
  std::vector<uint8_t> pixels(kBlock * kBlock * 4, 0x55);
  ASSERT_TRUE(port.CaptureScreen(centre.x - kBlock / 2, centre.y - kBlock / 2, kBlock, kBlock,
                                 pixels.data(), kBlock * 4));
  for (int32_t i = 0; i < kBlock * kBlock; ++i) {
    const uint8_t* p = pixels.data() + i * 4;
    ASSERT_EQ(MakeColor(p[2], p[1], p[0]), colour) << "pixel " << i;
  }

  // Blocks across the top-left and the bottom-right corners of the screen.
  const Size screen = port.ScreenSize();
  for (const Point corner : {Point{-4, -3}, Point{screen.width - 4, screen.height - 3}}) {
    std::fill(pixels.begin(), pixels.end(), 0x55);
    ASSERT_TRUE(port.CaptureScreen(corner.x, corner.y, kBlock, kBlock, pixels.data(), kBlock * 4));
    for (int32_t y = 0; y < kBlock; ++y) {
      for (int32_t x = 0; x < kBlock; ++x) {
        const int32_t sx = corner.x + x;
        const int32_t sy = corner.y + y;
        if (sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height) continue;
        const uint8_t* p = pixels.data() + (y * kBlock + x) * 4;
        EXPECT_EQ(MakeColor(p[2], p[1], p[0]), MakeColor(0, 0, 0)) << sx << "," << sy;
      }
    }
  }
}

// The pointer lands on the very pixel it was sent to, by injected moves and by direct placement,
// the screen's first and last pixels included.
void PointerLandsWhereSent(ContractDesktop& desktop) {
  Platform& port = desktop.Backend();
  const Size screen = port.ScreenSize();
  const Point points[] = {{0, 0},    {screen.width - 1, screen.height - 1},
                          {123, 77}, {screen.width / 2 + 1, screen.height / 2 - 1},
                          {1, 2},    {screen.width - 2, 5}};
  for (const Point p : points) {
    port.MovePointer(p.x, p.y);
    desktop.Settle();
    EXPECT_EQ(port.CursorPosition(), p) << "moved to " << p.x << "," << p.y;
  }
  for (const Point p : {Point{250, 130}, Point{7, screen.height - 8}}) {
    port.PlaceCursor(p.x, p.y);
    desktop.Settle();
    EXPECT_EQ(port.CursorPosition(), p) << "placed at " << p.x << "," << p.y;
  }
}

// Button presses and releases reach the window under the pointer at the pointer's place, one by
// one, and the button shows as held in between.
void ButtonsArriveAtThePointerAndShowAsHeld(ContractDesktop& desktop) {
  Platform& port = desktop.Backend();
  const WindowHandle window = desktop.AddWindow({.rect = {150, 150, 450, 350}});
  ASSERT_NE(window, kNoWindow);
  const Point at = RectOf(port, window).Centre();
  port.MovePointer(at.x, at.y);
  desktop.Settle();
  desktop.TakeButtons(window, 0);
  for (const MouseButton button : {MouseButton::kLeft, MouseButton::kRight}) {
    SCOPED_TRACE(button == MouseButton::kLeft ? "left" : "right");
    // The state is read once the event has arrived: a window manager may hold input back for a
    // moment (to give the window the focus) before it lets it through.
    EXPECT_FALSE(port.IsButtonDown(button));
    port.SendButton(button, true);
    desktop.Settle();
    EXPECT_EQ(desktop.TakeButtons(window, 1), (std::vector<ButtonArrival>{{button, true, at}}));
    EXPECT_TRUE(port.IsButtonDown(button));
    port.SendButton(button, false);
    desktop.Settle();
    EXPECT_EQ(desktop.TakeButtons(window, 1), (std::vector<ButtonArrival>{{button, false, at}}));
    EXPECT_FALSE(port.IsButtonDown(button));
  }
}

const std::pair<const char*, Case> kCases[] = {
    {"TimersFireFromDispatchingUntilKilled", TimersFireFromDispatchingUntilKilled},
    {"NewWindowsStackOnTop", NewWindowsStackOnTop},
    {"WindowAtPointIsTheTopmost", WindowAtPointIsTheTopmost},
    {"WindowAtPointIsTheDeepestChild", WindowAtPointIsTheDeepestChild},
    {"CaptureIsExactAndBlackOutsideTheScreen", CaptureIsExactAndBlackOutsideTheScreen},
    {"PointerLandsWhereSent", PointerLandsWhereSent},
    {"ButtonsArriveAtThePointerAndShowAsHeld", ButtonsArriveAtThePointerAndShowAsHeld},
};

class ContractTest : public ::testing::Test {
 public:
  ContractTest(ContractDesktopFactory makeDesktop, Case run)
      : makeDesktop_(std::move(makeDesktop)), run_(run) {}
  void TestBody() override {
    std::unique_ptr<ContractDesktop> desktop = makeDesktop_();
    ASSERT_NE(desktop, nullptr);
    ScopedPlatform installed(desktop->Backend());
    run_(*desktop);
  }

 private:
  ContractDesktopFactory makeDesktop_;
  Case run_;
};

}  // namespace

bool RegisterBackendContract(const std::string& backend, ContractDesktopFactory makeDesktop) {
  const std::string suite = backend + "Contract";
  for (const auto& [name, run] : kCases) {
    ::testing::RegisterTest(
        suite.c_str(), name, nullptr, nullptr, __FILE__, __LINE__,
        [makeDesktop, run = run]() -> ContractTest* { return new ContractTest(makeDesktop, run); });
  }
  return true;
}

}  // namespace morvane::contract
