// The X11 backend's window operations against real windows on the test display. The suite runs
// twice: on a bare X server and under openbox (a reparenting EWMH window manager).
// GoogleTest goes before the X headers, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/x11/x11_handles.h"
#include "platform/x11/x11_platform.h"
#include "tests/x11/x11_test_desktop.h"

namespace morvane::x11 {
namespace {

using testing::TestDesktop;
using testing::WindowPlan;

// A window manager on a busy machine may take its time.
X11Options Patient() {
  X11Options options;
  options.settleTimeoutMs = 2000;
  return options;
}

class X11WindowsTest : public ::testing::Test {
 protected:
  // Only the windows a test made itself, in the order the backend lists them.
  std::vector<WindowHandle> Ours(const std::vector<WindowHandle>& listed,
                                 const std::vector<Window>& made) {
    std::vector<WindowHandle> ours;
    for (WindowHandle handle : listed) {
      if (std::find(made.begin(), made.end(), handle) != made.end()) ours.push_back(handle);
    }
    return ours;
  }

  // The frame's share of the outer rectangle, as the window manager states it.
  Rect FrameExtents(Window window) {
    if (!wm_) return {};
    std::optional<Rect> extents;
    desktop_.WaitFor([&] {
      Atom type = None;
      int format = 0;
      unsigned long count = 0;
      unsigned long after = 0;
      unsigned char* data = nullptr;
      const Atom atom = XInternAtom(desktop_.display(), "_NET_FRAME_EXTENTS", False);
      if (XGetWindowProperty(desktop_.display(), window, atom, 0, 4, False, XA_CARDINAL, &type,
                             &format, &count, &after, &data) == Success &&
          count == 4) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        extents = Rect{static_cast<int32_t>(values[0]), static_cast<int32_t>(values[2]),
                       static_cast<int32_t>(values[1]), static_cast<int32_t>(values[3])};
      }
      if (data != nullptr) XFree(data);
      return extents.has_value();
    });
    return extents.value_or(Rect{});
  }

  TestDesktop desktop_;
  X11Platform port_{Patient()};
  const bool wm_ = desktop_.HasWindowManager();
};

TEST_F(X11WindowsTest, OpensTheDisplayAndSeesTheWindowManagerAsItIs) {
  ASSERT_TRUE(port_.IsOpen());
  EXPECT_EQ(port_.HasWindowManager(), wm_);
  EXPECT_EQ(port_.ScreenSize(),
            (Size{DisplayWidth(desktop_.display(), 0), DisplayHeight(desktop_.display(), 0)}));
  EXPECT_EQ(port_.DesktopWindow(), desktop_.root());
  Rect screen;
  ASSERT_TRUE(port_.GetWindowRect(port_.DesktopWindow(), screen));
  EXPECT_EQ(screen, (Rect{0, 0, port_.ScreenSize().width, port_.ScreenSize().height}));
}

// The monitors RandR lists, the primary first; a window's work area is its own monitor's. The
// display's layout is in MORVANE_TEST_MONITORS as scripts/with-xvfb.sh --monitors takes it
// (without it: one monitor, the screen).
TEST_F(X11WindowsTest, MonitorsAndTheWorkAreaOfAWindowsOwnMonitor) {
  std::vector<MonitorInfo> expected;
  if (const char* layout = std::getenv("MORVANE_TEST_MONITORS")) {
    std::string rest = layout;
    while (!rest.empty()) {
      const std::string item = rest.substr(0, rest.find(','));
      rest = item.size() < rest.size() ? rest.substr(item.size() + 1) : "";
      int w = 0, h = 0, x = 0, y = 0;
      ASSERT_EQ(std::sscanf(item.c_str(), "%dx%d+%d+%d", &w, &h, &x, &y), 4) << item;
      const bool primary = item.back() == '*';
      MonitorInfo m{{x, y, x + w, y + h}, {}, 0, primary};
      if (primary) {
        expected.insert(expected.begin(), m);
      } else {
        expected.push_back(m);
      }
    }
  } else {
    const Size screen = port_.ScreenSize();
    expected.push_back({{0, 0, screen.width, screen.height}, {}, 0, true});
  }
  const std::vector<MonitorInfo> monitors = port_.Monitors();
  ASSERT_EQ(monitors.size(), expected.size());
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    EXPECT_EQ(monitors[i].bounds, expected[i].bounds) << i;
    EXPECT_EQ(monitors[i].primary, expected[i].primary) << i;
    EXPECT_TRUE(monitors[i].bounds.Encloses(monitors[i].workArea)) << i;
    EXPECT_FALSE(monitors[i].workArea.Empty()) << i;
  }
  for (const MonitorInfo& m : monitors) {
    const Window w = desktop_.Create(WindowPlan().At(m.bounds.left + 60, m.bounds.top + 80));
    EXPECT_EQ(port_.WorkArea(w), m.workArea) << m.bounds.left << "," << m.bounds.top;
  }
  EXPECT_EQ(port_.WorkArea(kNoWindow), monitors.front().workArea);
}

TEST_F(X11WindowsTest, ListsTopLevelWindowsTopmostFirstAndFollowsActivation) {
  const Window a = desktop_.Create(WindowPlan().At(50, 60).Titled("A"));
  const Window b = desktop_.Create(WindowPlan().At(150, 160).Titled("B"));
  const Window c = desktop_.Create(WindowPlan().At(250, 260).Titled("C"));
  EXPECT_EQ(Ours(port_.TopLevelWindows(), {a, b, c}), (std::vector<WindowHandle>{c, b, a}));

  ASSERT_TRUE(port_.SetForegroundWindow(a));
  EXPECT_EQ(port_.ForegroundWindow(), a);
  EXPECT_TRUE(desktop_.WaitFor([&] {
    return Ours(port_.TopLevelWindows(), {a, b, c}) == std::vector<WindowHandle>{a, c, b};
  }));

  ASSERT_TRUE(port_.SetForegroundWindow(b));
  EXPECT_EQ(port_.ForegroundWindow(), b);
  EXPECT_EQ(Ours(port_.TopLevelWindows(), {a, b, c}).front(), b);
}

TEST_F(X11WindowsTest, ReadsKindAndTitleAsTheApplicationSetThem) {
  struct Case {
    const char* instance;
    const char* className;
    const char* title;
    bool utf8;
    BrowserFamily browser;
  };
  const Case cases[] = {
      {"xterm", "XTerm", "user@host: ~", true, BrowserFamily::kOther},
      {"gimp", "", "Bildbearbeitung – GIMP", true, BrowserFamily::kOther},
      {"legacy", "Legacy", "Plain WM_NAME only", false, BrowserFamily::kOther},
      {"chromium (/tmp/profile)", "Chromium", "Game - Chromium", true, BrowserFamily::kChromium},
      {"localhost__practice.html", "Chromium", "Practice", true, BrowserFamily::kChromium},
      {"Navigator", "firefox", "Game — Mozilla Firefox", true, BrowserFamily::kFirefox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    WindowPlan plan = WindowPlan().Classed(c.instance, c.className).Titled(c.title);
    plan.utf8Title = c.utf8;
    const Window window = desktop_.Create(plan);
    EXPECT_EQ(port_.KindOf(window), (WindowKind{.browser = c.browser}));
    EXPECT_EQ(port_.WindowTitle(window), c.title);
    desktop_.Destroy(window);
  }
}

// Morvane's own windows (the toolkit puts the process id in _NET_WM_PID) never hold the game,
// whatever their class; another process's window is an ordinary one.
TEST_F(X11WindowsTest, OwnProcessWindowsNeverHoldTheGame) {
  const Window own = desktop_.Create(WindowPlan().Classed("chromium", "Chromium").Titled("own"));
  const Window other = desktop_.Create(WindowPlan().Classed("xterm", "XTerm").Titled("other"));
  desktop_.SetCardinals(own, "_NET_WM_PID", {static_cast<unsigned long>(getpid())});
  desktop_.SetCardinals(other, "_NET_WM_PID", {static_cast<unsigned long>(getpid()) + 1});
  EXPECT_EQ(port_.KindOf(own).role, WindowRole::kNeverGame);
  EXPECT_EQ(port_.KindOf(other), WindowKind{});
  desktop_.Destroy(own);
  desktop_.Destroy(other);
}

TEST_F(X11WindowsTest, RectangleIsTheOuterRectangleWithTheFrame) {
  const Window window = desktop_.Create(WindowPlan().At(120, 90).Sized(321, 234));
  const Rect extents = FrameExtents(window);  // left, top, right, bottom widths
  const Rect client = desktop_.ClientOnScreen(window);
  EXPECT_EQ(client.Width(), 321);
  EXPECT_EQ(client.Height(), 234);
  if (!wm_) {
    EXPECT_EQ(client, (Rect{120, 90, 441, 324}));
  }

  Rect rect;
  ASSERT_TRUE(port_.GetWindowRect(window, rect));
  EXPECT_EQ(rect, (Rect{client.left - extents.left, client.top - extents.top,
                        client.right + extents.right, client.bottom + extents.bottom}));
  if (wm_) {
    EXPECT_GT(extents.top, 0) << "openbox gives the window a title bar";
  }
}

TEST_F(X11WindowsTest, ResizeKeepsThePlaceAndGivesTheOuterSizeAsked) {
  const Window window = desktop_.Create(WindowPlan().At(200, 150).Sized(400, 300));
  Rect before;
  ASSERT_TRUE(port_.GetWindowRect(window, before));
  const Window above = desktop_.Create(WindowPlan().At(700, 700).Sized(100, 100));
  ASSERT_TRUE(port_.ResizeWindow(window, 523, 377));
  Rect after;
  ASSERT_TRUE(port_.GetWindowRect(window, after));
  EXPECT_EQ(after, (Rect{before.left, before.top, before.left + 523, before.top + 377}));
  EXPECT_EQ(Ours(port_.TopLevelWindows(), {window, above}),
            (std::vector<WindowHandle>{above, window}))
      << "the stacking order stays";
  EXPECT_FALSE(port_.ResizeWindow(window, 0, 100));
  EXPECT_FALSE(port_.ResizeWindow(port_.DesktopWindow(), 100, 100));
}

TEST_F(X11WindowsTest, ResizingAMaximisedWindowGivesItItsSizeWhereItWas) {
  if (!wm_) GTEST_SKIP() << "maximising is the window manager's";
  const Window window = desktop_.Create(WindowPlan().At(200, 150).Sized(400, 300));
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(desktop_.display(), "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // add
  event.xclient.data.l[1] =
      static_cast<long>(XInternAtom(desktop_.display(), "_NET_WM_STATE_MAXIMIZED_VERT", False));
  event.xclient.data.l[2] =
      static_cast<long>(XInternAtom(desktop_.display(), "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  XSendEvent(desktop_.display(), desktop_.root(), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  Rect maximised;
  ASSERT_TRUE(desktop_.WaitFor(
      [&] { return port_.GetWindowRect(window, maximised) && maximised.Width() > 1000; }));

  ASSERT_TRUE(port_.ResizeWindow(window, 640, 480));
  Rect after;
  ASSERT_TRUE(port_.GetWindowRect(window, after));
  EXPECT_EQ(after,
            (Rect{maximised.left, maximised.top, maximised.left + 640, maximised.top + 480}));
}

TEST_F(X11WindowsTest, VisibilityAndMinimisedState) {
  const Window shown = desktop_.Create(WindowPlan().Titled("shown"));
  const Window hidden = desktop_.Create(WindowPlan().Titled("hidden").Unmapped());
  EXPECT_TRUE(port_.IsWindowVisible(shown));
  EXPECT_FALSE(port_.IsWindowMinimized(shown));
  EXPECT_FALSE(port_.IsWindowVisible(hidden));
  EXPECT_FALSE(port_.IsWindowMinimized(hidden));
  EXPECT_FALSE(port_.SetForegroundWindow(hidden)) << "a hidden window cannot come to the front";

  const Window minimised = desktop_.Create(WindowPlan().Titled("minimised"));
  if (wm_) {
    XIconifyWindow(desktop_.display(), minimised, DefaultScreen(desktop_.display()));
  } else {
    // Without a window manager, play its part: unmap and mark the window iconic.
    desktop_.Unmap(minimised);
    desktop_.SetWmState(minimised, IconicState);
  }
  ASSERT_TRUE(desktop_.WaitFor([&] { return port_.IsWindowMinimized(minimised); }));
  EXPECT_TRUE(port_.IsWindowVisible(minimised)) << "a minimised window still counts as shown";
  Rect rect;
  EXPECT_TRUE(port_.GetWindowRect(minimised, rect));
}

TEST_F(X11WindowsTest, WindowAtPointIsTheTopmostWindowThere) {
  const Window lower = desktop_.Create(WindowPlan().At(100, 100).Sized(300, 300));
  const Window upper = desktop_.Create(WindowPlan().At(300, 300).Sized(300, 300));
  const Rect upperClient = desktop_.ClientOnScreen(upper);
  const Rect lowerClient = desktop_.ClientOnScreen(lower);
  struct Case {
    Point point;
    WindowHandle expected;
  };
  const Case cases[] = {
      {{lowerClient.left + 10, lowerClient.top + 10}, lower},
      {{upperClient.left + 10, upperClient.top + 10}, upper},  // where both lie
      {{upperClient.right - 1, upperClient.bottom - 1}, upper},
      {{-1, 10}, kNoWindow},
      {{10, port_.ScreenSize().height}, kNoWindow},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(port_.WindowFromPoint(c.point), c.expected) << c.point.x << "," << c.point.y;
  }
  Rect outer;
  ASSERT_TRUE(port_.GetWindowRect(upper, outer));
  EXPECT_EQ(port_.WindowFromPoint({outer.left, outer.top}), upper) << "the frame belongs to it";
  EXPECT_EQ(port_.WindowFromPoint({outer.right, outer.bottom}), kNoWindow);
  EXPECT_EQ(port_.ParentWindow(upper), kNoWindow);
}

// A toolkit's native child windows (a button with a window of its own) are what lies at a point,
// as on Windows; their parents lead back to the top-level window.
TEST_F(X11WindowsTest, WindowAtPointIsTheDeepestChildThere) {
  const Window top = desktop_.Create(WindowPlan().At(100, 100).Sized(300, 300));
  Display* display = desktop_.display();
  const Window panel = XCreateSimpleWindow(display, top, 20, 20, 200, 200, 0, 0, 0);
  const Window button = XCreateSimpleWindow(display, panel, 30, 40, 90, 30, 0, 0, 0);
  const Window hidden = XCreateSimpleWindow(display, panel, 130, 40, 50, 30, 0, 0, 0);
  XMapWindow(display, button);
  XMapWindow(display, panel);
  const Rect client = desktop_.ClientOnScreen(top);
  const Point onButton{client.left + 20 + 30 + 5, client.top + 20 + 40 + 5};
  ASSERT_TRUE(desktop_.WaitFor([&] { return port_.WindowFromPoint(onButton) != top; }));
  const struct {
    Point point;
    WindowHandle expected;
  } cases[] = {
      {onButton, button},
      {{client.left + 20 + 30 + 89, client.top + 20 + 40 + 29}, button},
      {{client.left + 20 + 30 + 90, client.top + 20 + 40}, panel},
      {{client.left + 20 + 135, client.top + 20 + 45}, panel},  // the unmapped child is not there
      {{client.left + 5, client.top + 5}, top},
      {{client.left + 250, client.top + 250}, top},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(port_.WindowFromPoint(c.point), c.expected) << c.point.x << "," << c.point.y;
  }
  Rect buttonRect;
  ASSERT_TRUE(port_.GetWindowRect(button, buttonRect));
  EXPECT_EQ(buttonRect,
            (Rect{client.left + 50, client.top + 60, client.left + 140, client.top + 90}));
  EXPECT_EQ(port_.ParentWindow(button), panel);
  EXPECT_EQ(port_.ParentWindow(panel), top);
  EXPECT_EQ(port_.ParentWindow(hidden), panel);
  EXPECT_EQ(port_.ParentWindow(top), kNoWindow);
  XDestroyWindow(display, panel);
  XFlush(display);
}

TEST_F(X11WindowsTest, ChromiumWindowHasOnePageChildAtItsPageArea) {
  // A stand-in for a tabbed Chromium window: border rows, a strip of "tabs", a toolbar with
  // "buttons", its plain lower margin, the separator line, then a page that has uniform rows of
  // different colours of its own.
  const int width = 500;
  auto paint = [](int x, int y) -> uint32_t {
    if (y < 3) return y == 0 ? 0xBCC1C6 : 0xDDE3E9;
    if (y < 30) return (x / 7) % 2 ? 0xDDE3E9 : 0x303030;
    if (y < 40) return 0xFFFFFF;
    if (y < 60) return x % 50 < 30 ? 0xFFFFFF : 0x5060F0;
    if (y < 66) return 0xFFFFFF;
    if (y == 66) return 0xE1E3E1;
    if (y < 120) return 0x00A000;
    if (y == 120) return 0x123456;
    return 0x00A000;
  };
  const Window browser = desktop_.Create(WindowPlan()
                                             .At(80, 70)
                                             .Sized(width, 400)
                                             .Classed("chromium (/tmp/p)", "Chromium")
                                             .Titled("Game - Chromium")
                                             .Painted(paint));
  desktop_.SetCardinals(browser, "_GTK_FRAME_EXTENTS", {4, 4, 0, 4});
  const Rect client = desktop_.ClientOnScreen(browser);

  const std::vector<WindowHandle> children = port_.Descendants(browser);
  ASSERT_EQ(children.size(), 1u);
  const WindowHandle page = children[0];
  EXPECT_EQ(port_.Descendants(browser), children) << "the same handle on every call";
  EXPECT_GT(page, WindowHandle{0xFFFFFFFF}) << "no X id can be this handle";
  EXPECT_EQ(port_.KindOf(page).role, WindowRole::kBrowserPage);
  EXPECT_EQ(port_.ParentWindow(page), browser);
  EXPECT_TRUE(port_.IsLiveWindow(page));
  EXPECT_TRUE(port_.IsWindowVisible(page));
  EXPECT_TRUE(port_.Descendants(page).empty());

  Rect pageRect;
  ASSERT_TRUE(port_.GetWindowRect(page, pageRect));
  EXPECT_EQ(pageRect,
            (Rect{client.left + 4, client.top + 67, client.right - 4, client.bottom - 4}));
  EXPECT_EQ(port_.WindowFromPoint({pageRect.left + 5, pageRect.top + 5}), page);
  EXPECT_EQ(port_.WindowFromPoint({pageRect.left + 5, pageRect.top - 1}), browser);

  const std::vector<WindowHandle> all = port_.Descendants(port_.DesktopWindow());
  const auto at = std::find(all.begin(), all.end(), WindowHandle{browser});
  ASSERT_NE(at, all.end());
  ASSERT_NE(at + 1, all.end());
  EXPECT_EQ(*(at + 1), page) << "the desktop's descendants hold the page after its browser";
}

TEST_F(X11WindowsTest, CoveredToolbarKeepsThePageTopFoundBefore) {
  auto paint = [](int x, int y) -> uint32_t {
    if (y < 20) return (x / 5) % 2 ? 0xDDE3E9 : 0x404040;
    if (y < 25) return 0xFFFFFF;
    if (y == 25) return 0xC0C0C0;
    return 0x00FF00;
  };
  const Window browser = desktop_.Create(
      WindowPlan().At(100, 100).Sized(400, 300).Classed("chromium", "Chromium").Painted(paint));
  const Rect client = desktop_.ClientOnScreen(browser);
  const WindowHandle page = PageChildHandle(browser);
  Rect pageRect;
  ASSERT_TRUE(port_.GetWindowRect(page, pageRect));
  EXPECT_EQ(pageRect.top, client.top + 26);

  // A window over the toolbar whose own rows would pass for controls, a margin and a separator.
  auto coverPaint = [](int x, int y) -> uint32_t {
    if (y >= 150 && y < 160) return (x / 3) % 2 ? 0xFFFFFF : 0x000000;
    return y < 200 ? 0x808080 : 0x202020;
  };
  desktop_.Create(WindowPlan().At(0, 0).Sized(1000, 250).Painted(coverPaint));
  ASSERT_TRUE(port_.GetWindowRect(page, pageRect));
  EXPECT_EQ(pageRect.top, client.top + 26);
}

TEST_F(X11WindowsTest, ChromiumAppWindowPageIsTheWholeClientArea) {
  const Window app = desktop_.Create(WindowPlan()
                                         .At(60, 80)
                                         .Sized(400, 300)
                                         .Classed("localhost__practice.html", "Chromium")
                                         .Titled("Practice"));
  Rect pageRect;
  ASSERT_TRUE(port_.GetWindowRect(PageChildHandle(app), pageRect));
  EXPECT_EQ(pageRect, desktop_.ClientOnScreen(app));

  // Borders wider than the window, as a broken or hostile program might claim them.
  desktop_.SetCardinals(app, "_GTK_FRAME_EXTENTS", {0xFFFFFFFFul, 0x7FFFFFFFul, 0, 0});
  ASSERT_TRUE(port_.GetWindowRect(PageChildHandle(app), pageRect));
  EXPECT_EQ(pageRect.left, desktop_.ClientOnScreen(app).right);
  EXPECT_EQ(pageRect.right, pageRect.left) << "an empty page, not a negative one";
}

TEST_F(X11WindowsTest, OtherWindowsHaveNoChildren) {
  const Window firefox = desktop_.Create(WindowPlan().Classed("Navigator", "firefox"));
  const Window plain = desktop_.Create(WindowPlan());
  EXPECT_TRUE(port_.Descendants(firefox).empty());
  EXPECT_TRUE(port_.Descendants(plain).empty());
  EXPECT_FALSE(port_.IsLiveWindow(PageChildHandle(plain)));
  Rect untouched{1, 2, 3, 4};
  EXPECT_FALSE(port_.GetWindowRect(PageChildHandle(plain), untouched));
  EXPECT_EQ(untouched, (Rect{1, 2, 3, 4}));
}

TEST_F(X11WindowsTest, VanishedWindowsAnswerLikeUnknownOnes) {
  const Window browser =
      desktop_.Create(WindowPlan().Classed("chromium", "Chromium").Titled("gone"));
  const WindowHandle page = PageChildHandle(browser);
  ASSERT_TRUE(port_.IsLiveWindow(page));
  desktop_.Destroy(browser);

  const WindowHandle handles[] = {browser, page, 0x7FFFFFF, PageChildHandle(0x7FFFFFF),
                                  WindowHandle{0xABCDEF} << 36};
  for (const WindowHandle handle : handles) {
    SCOPED_TRACE(handle);
    EXPECT_FALSE(port_.IsLiveWindow(handle));
    EXPECT_FALSE(port_.IsWindowVisible(handle));
    EXPECT_FALSE(port_.IsWindowMinimized(handle));
    EXPECT_EQ(port_.KindOf(handle), WindowKind{});
    EXPECT_EQ(port_.WindowTitle(handle), "");
    Rect untouched{1, 2, 3, 4};
    EXPECT_FALSE(port_.GetWindowRect(handle, untouched));
    EXPECT_EQ(untouched, (Rect{1, 2, 3, 4}));
    EXPECT_TRUE(port_.Descendants(handle).empty());
    EXPECT_EQ(port_.ParentWindow(handle), kNoWindow);
    EXPECT_FALSE(port_.ResizeWindow(handle, 300, 300));
    EXPECT_FALSE(port_.SetForegroundWindow(handle));
  }
  // The connection is still in working order.
  const Window after = desktop_.Create(WindowPlan().Titled("after"));
  EXPECT_EQ(port_.WindowTitle(after), "after");
  EXPECT_FALSE(port_.TopLevelWindows().empty());
}

}  // namespace
}  // namespace morvane::x11
