// The Win32 backend's window manager operations on real windows of our own.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win32/win32_platform.h"
#include "test_window.h"

namespace morvane {
namespace {

using win32test::PumpFor;
using win32test::TestWindow;
using win32test::TestWindowDesc;

TestWindowDesc At(Rect rect, std::string title = "Morvane test window") {
  TestWindowDesc desc;
  desc.rect = rect;
  desc.title = std::move(title);
  return desc;
}

// Where each of `windows` comes in `order` (the list's other windows are left out).
std::vector<WindowHandle> Among(const std::vector<WindowHandle>& order,
                                const std::vector<WindowHandle>& windows) {
  std::vector<WindowHandle> kept;
  for (WindowHandle w : order) {
    if (std::find(windows.begin(), windows.end(), w) != windows.end()) kept.push_back(w);
  }
  return kept;
}

TEST(Win32WindowsTest, TopLevelWindowsComeTopmostFirst) {
  win32::Win32Platform platform;
  TestWindow a(At({100, 100, 300, 300}));
  TestWindow b(At({150, 150, 350, 350}));
  TestWindow c(At({200, 200, 400, 400}));
  const std::vector<WindowHandle> ours = {a.Handle(), b.Handle(), c.Handle()};
  EXPECT_EQ(Among(platform.TopLevelWindows(), ours),
            (std::vector<WindowHandle>{c.Handle(), b.Handle(), a.Handle()}));

  ::SetWindowPos(a.Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  PumpFor(10);
  EXPECT_EQ(Among(platform.TopLevelWindows(), ours),
            (std::vector<WindowHandle>{a.Handle(), c.Handle(), b.Handle()}));
  // Children are not top-level windows.
  TestWindowDesc childSpec = At({5, 5, 50, 50});
  childSpec.parent = a.Hwnd();
  TestWindow child(childSpec);
  const auto all = platform.TopLevelWindows();
  EXPECT_EQ(std::count(all.begin(), all.end(), child.Handle()), 0);
}

TEST(Win32WindowsTest, ClassTitleRectAndState) {
  win32::Win32Platform platform;
  TestWindowDesc desc = At({120, 130, 571, 531}, "Game - Chromium");
  desc.className = "Chrome_WidgetWin_1";
  TestWindow browser(desc);
  TestWindowDesc untitled = At({50, 60, 70, 90}, "");
  untitled.className = "MorvaneUntitled";
  TestWindow blank(untitled);
  const std::string longTitle(600, 'x');
  TestWindow longOne(At({10, 10, 40, 40}, longTitle));
  TestWindowDesc hiddenSpec = At({10, 10, 40, 40});
  hiddenSpec.visible = false;
  TestWindow hidden(hiddenSpec);

  EXPECT_EQ(platform.WindowClassName(browser.Handle()), "Chrome_WidgetWin_1");
  EXPECT_EQ(platform.WindowTitle(browser.Handle()), "Game - Chromium");
  EXPECT_EQ(platform.WindowClassName(blank.Handle()), "MorvaneUntitled");
  EXPECT_EQ(platform.KindOf(browser.Handle()), (WindowKind{.browser = BrowserFamily::kChromium}));
  EXPECT_EQ(platform.KindOf(blank.Handle()), WindowKind{});
  EXPECT_EQ(platform.WindowTitle(blank.Handle()), "");
  EXPECT_EQ(platform.WindowTitle(longOne.Handle()), longTitle);

  Rect rect;
  ASSERT_TRUE(platform.GetWindowRect(browser.Handle(), rect));
  EXPECT_EQ(rect, (Rect{120, 130, 571, 531}));

  EXPECT_TRUE(platform.IsLiveWindow(browser.Handle()));
  EXPECT_TRUE(platform.IsWindowVisible(browser.Handle()));
  EXPECT_FALSE(platform.IsWindowVisible(hidden.Handle()));
  EXPECT_FALSE(platform.IsWindowMinimized(browser.Handle()));
  EXPECT_NE(platform.DesktopWindow(), kNoWindow);
  EXPECT_EQ(platform.DesktopWindow(), reinterpret_cast<WindowHandle>(::GetDesktopWindow()));
}

TEST(Win32WindowsTest, MinimisedAndDeadWindows) {
  win32::Win32Platform platform;
  TestWindowDesc desc = At({100, 100, 600, 500});
  desc.style = WS_OVERLAPPEDWINDOW;
  TestWindow framed(desc);
  ::ShowWindow(framed.Hwnd(), SW_MINIMIZE);
  PumpFor(20);
  EXPECT_TRUE(platform.IsWindowMinimized(framed.Handle()));
  ::ShowWindow(framed.Hwnd(), SW_RESTORE);
  PumpFor(20);
  EXPECT_FALSE(platform.IsWindowMinimized(framed.Handle()));

  WindowHandle dead;
  {
    TestWindow gone(At({10, 10, 40, 40}));
    dead = gone.Handle();
  }
  Rect untouched{1, 2, 3, 4};
  EXPECT_FALSE(platform.IsLiveWindow(dead));
  EXPECT_FALSE(platform.GetWindowRect(dead, untouched));
  EXPECT_EQ(untouched, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(platform.WindowClassName(dead), "");
  EXPECT_EQ(platform.WindowTitle(dead), "");
  EXPECT_EQ(platform.ParentWindow(dead), kNoWindow);
  EXPECT_FALSE(platform.IsLiveWindow(kNoWindow));
  EXPECT_FALSE(platform.ResizeWindow(dead, 100, 100));
}

// A browser-like window: top-level, a toolbar child, a page child with a grandchild, and a hidden
// child over the page's lower half.
struct Family {
  TestWindow top{Desc("Chrome_WidgetWin_1", {200, 100, 800, 600}, nullptr)};
  TestWindow toolbar{Desc("MorvaneToolbar", {0, 0, 600, 40}, top.Hwnd())};
  TestWindow page{Desc("Chrome_RenderWidgetHostHWND", {0, 40, 600, 500}, top.Hwnd())};
  TestWindow inner{Desc("MorvaneInner", {10, 10, 110, 60}, page.Hwnd())};
  TestWindow hidden{Desc("MorvaneHidden", {0, 300, 600, 460}, page.Hwnd(), false)};

  static TestWindowDesc Desc(const char* cls, Rect rect, HWND parent, bool visible = true) {
    TestWindowDesc desc;
    desc.className = cls;
    desc.rect = rect;
    desc.parent = parent;
    desc.visible = visible;
    return desc;
  }
};

TEST(Win32WindowsTest, DescendantsAndParents) {
  win32::Win32Platform platform;
  Family f;
  EXPECT_EQ(platform.Descendants(f.top.Handle()),
            (std::vector<WindowHandle>{f.toolbar.Handle(), f.page.Handle(), f.inner.Handle(),
                                       f.hidden.Handle()}));
  EXPECT_EQ(platform.Descendants(f.inner.Handle()), std::vector<WindowHandle>{});
  EXPECT_EQ(platform.ParentWindow(f.inner.Handle()), f.page.Handle());
  EXPECT_EQ(platform.ParentWindow(f.page.Handle()), f.top.Handle());
  EXPECT_EQ(platform.ParentWindow(f.top.Handle()), kNoWindow);
  // An owned window is top-level: its owner is not its parent.
  TestWindowDesc ownedSpec = At({50, 50, 90, 90});
  ownedSpec.owner = f.top.Hwnd();
  TestWindow owned(ownedSpec);
  EXPECT_EQ(platform.ParentWindow(owned.Handle()), kNoWindow);
}

TEST(Win32WindowsTest, WindowFromPointFindsTheDeepestVisibleWindow) {
  win32::Win32Platform platform;
  Family f;
  struct Case {
    Point screen;
    const TestWindow* expected;
  };
  const Case cases[] = {
      {{205, 105}, &f.toolbar},  // toolbar
      {{250, 160}, &f.inner},    // page (200,140) + inner (10..110, 10..60)
      {{450, 300}, &f.page},     // page outside the grandchild
      {{450, 500}, &f.page},     // under the hidden child
      {{309, 199}, &f.inner},    // the grandchild's last pixel
      {{310, 200}, &f.page},     // just past it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform.WindowFromPoint(c.screen), c.expected->Handle())
        << c.screen.x << "," << c.screen.y;
  }
}

TEST(Win32WindowsTest, ResizeKeepsPlaceAndStacking) {
  win32::Win32Platform platform;
  TestWindow below(At({100, 100, 500, 400}));
  TestWindow above(At({300, 300, 700, 600}));
  ASSERT_TRUE(platform.ResizeWindow(below.Handle(), 843, 611));
  PumpFor(10);
  Rect rect;
  ASSERT_TRUE(platform.GetWindowRect(below.Handle(), rect));
  EXPECT_EQ(rect, (Rect{100, 100, 943, 711}));
  EXPECT_EQ(Among(platform.TopLevelWindows(), {below.Handle(), above.Handle()}),
            (std::vector<WindowHandle>{above.Handle(), below.Handle()}));
}

TEST(Win32WindowsTest, ForegroundFollowsSetForegroundWindow) {
  win32::Win32Platform platform;
  TestWindowDesc desc = At({100, 100, 500, 400});
  desc.style = WS_OVERLAPPEDWINDOW;
  TestWindow first(desc);
  TestWindow second(desc);
  for (const TestWindow* w : {&first, &second, &first}) {
    EXPECT_TRUE(platform.SetForegroundWindow(w->Handle()));
    PumpFor(10);
    EXPECT_EQ(platform.ForegroundWindow(), w->Handle());
  }
}

// Every monitor the system enumerates, the primary first and at 0,0 (the screen's size), each
// with its work area inside it and a scale; together they span the virtual screen.
TEST(Win32WindowsTest, MonitorsSpanTheVirtualScreen) {
  win32::Win32Platform platform;
  const std::vector<MonitorInfo> monitors = platform.Monitors();
  ASSERT_EQ(monitors.size(), static_cast<std::size_t>(::GetSystemMetrics(SM_CMONITORS)));
  EXPECT_TRUE(monitors.front().primary);
  EXPECT_EQ(monitors.front().bounds,
            (Rect{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}));
  Rect all = monitors.front().bounds;
  for (const MonitorInfo& m : monitors) {
    EXPECT_TRUE(m.bounds.Encloses(m.workArea));
    EXPECT_FALSE(m.workArea.Empty());
    EXPECT_GT(m.scalePercent, 0);
    all = {std::min(all.left, m.bounds.left), std::min(all.top, m.bounds.top),
           std::max(all.right, m.bounds.right), std::max(all.bottom, m.bounds.bottom)};
  }
  const int32_t left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int32_t top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  EXPECT_EQ(all, (Rect{left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                       top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)}));
  // A window's work area is its monitor's.
  TestWindow window(At({100, 100, 500, 400}));
  EXPECT_EQ(platform.WorkArea(window.Handle()), monitors.front().workArea);
}

}  // namespace
}  // namespace morvane
