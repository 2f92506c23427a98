// The one window of a desktop without a window list: the whole monitor until the page is seen, then
// the page (with its page child), followed when it moves, kept while it is hidden for a while, and
// given up for the monitor (under a new handle) when it stays unseen.
#include "platform/wayland/gnome/page_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace morvane::wayland {
namespace {

constexpr Rect kMonitor{0, 0, 1600, 1000};

// A screen whose page lies at `page` (nothing: not shown); remembers every area searched.
struct FakeScreen {
  std::optional<Rect> page;
  std::vector<Rect> searched;
  std::optional<Rect> Find(const Rect& area) {
    searched.push_back(area);
    if (page && area.Encloses(*page)) return page;
    return std::nullopt;
  }
};

class PageWindowTest : public ::testing::Test {
 protected:
  FakeScreen screen;
  PageWindow window{[this](const Rect& area) { return screen.Find(area); }};
};

TEST_F(PageWindowTest, IsTheMonitorUntilThePageShowsThenThePageWithItsChild) {
  window.Refresh(1000, kMonitor);
  const WindowHandle handle = window.Handle();
  EXPECT_FALSE(window.Located());
  EXPECT_EQ(window.Bounds(), kMonitor);
  EXPECT_EQ(window.PageHandle(), kNoWindow);

  screen.page = Rect{376, 200, 1224, 800};
  window.Refresh(1000 + PageWindow::kSearchEveryMs - 1, kMonitor);  // not looked for again yet
  EXPECT_FALSE(window.Located());
  window.Refresh(1000 + PageWindow::kSearchEveryMs, kMonitor);
  ASSERT_TRUE(window.Located());
  EXPECT_EQ(window.Bounds(), *screen.page);
  EXPECT_EQ(window.Handle(), handle);  // the reader keeps its window: no second zoom reset
  EXPECT_NE(window.PageHandle(), kNoWindow);
  EXPECT_NE(window.PageHandle(), handle);
}

TEST_F(PageWindowTest, LooksNearThePageFirstAndFollowsItWhenItMoves) {
  screen.page = Rect{376, 200, 1224, 800};
  window.Refresh(0, kMonitor);
  ASSERT_TRUE(window.Located());
  const WindowHandle handle = window.Handle();

  // Still there: one search, close around the page.
  screen.searched.clear();
  window.Refresh(PageWindow::kCheckEveryMs, kMonitor);
  ASSERT_EQ(screen.searched.size(), 1u);
  EXPECT_EQ(screen.searched[0], (Rect{312, 136, 1288, 864}));

  // Moved far away: found on the whole monitor, same window.
  screen.page = Rect{0, 0, 848, 600};
  screen.searched.clear();
  window.Refresh(2 * PageWindow::kCheckEveryMs, kMonitor);
  EXPECT_EQ(screen.searched.size(), 2u);
  EXPECT_EQ(window.Bounds(), *screen.page);
  EXPECT_EQ(window.Handle(), handle);
}

TEST_F(PageWindowTest, KeepsAHiddenPageForAWhileThenGivesItUpUnderANewHandle) {
  screen.page = Rect{376, 200, 1224, 800};
  window.Refresh(0, kMonitor);
  const WindowHandle handle = window.Handle();
  const Rect page = *screen.page;

  screen.page.reset();  // the site's overlay hides every picture the page is found by
  for (uint64_t t = PageWindow::kCheckEveryMs; t < PageWindow::kKeepUnseenMs;
       t += PageWindow::kCheckEveryMs) {
    window.Refresh(t, kMonitor);
    ASSERT_TRUE(window.Located()) << t;
    EXPECT_EQ(window.Bounds(), page);
  }
  window.Refresh(PageWindow::kKeepUnseenMs, kMonitor);
  EXPECT_FALSE(window.Located());
  EXPECT_EQ(window.Bounds(), kMonitor);
  EXPECT_NE(window.Handle(), handle);
  EXPECT_EQ(window.PageHandle(), kNoWindow);

  // Found again: the same (new) window, the page as its bounds.
  const WindowHandle monitorHandle = window.Handle();
  screen.page = page;
  window.Refresh(PageWindow::kKeepUnseenMs + PageWindow::kSearchEveryMs, kMonitor);
  EXPECT_TRUE(window.Located());
  EXPECT_EQ(window.Handle(), monitorHandle);
}

}  // namespace
}  // namespace morvane::wayland
