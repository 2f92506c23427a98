// Morvane.exe under Wine beside practice-host.exe on a desktop that is not arranged for it: the
// browser window at other sizes and places (larger and partly off the screen, smaller, maximised),
// and a browser that is moved, covered and minimised while auto-play runs. Each test plays one
// whole game and checks Morvane's counts against the host's own. The stage scripts run one test
// each on a display of their own (scripts/test-windows-geometry.sh,
// scripts/test-windows-faults.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e_support.h"
#include "platform/win32/win32_platform.h"
#include "test_window.h"

namespace morvane {
namespace {

using win32test::PumpFor;
using win32test::PumpUntil;

constexpr int kPageWidth = 848, kPageHeight = 600;
// One whole game at the fastest speed takes well under this.
constexpr uint32_t kGameMs = 600000;

class MorvaneDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "morvane-e2e-desktop";
    ::CreateDirectoryA(folder_.c_str(), nullptr);
    exe_ = folder_ + "\\Morvane.exe";
    const std::string ini = folder_ + "\\Tamsel.ini";
    ::DeleteFileA(ini.c_str());
    ASSERT_TRUE(::CopyFileA(WindowsPath(MORVANE_EXE).c_str(), exe_.c_str(), FALSE));
    ASSERT_TRUE(::WritePrivateProfileStringA("SPEED", "PlaySpeed:", "1", ini.c_str()));
    hostLog_.path = folder_ + "\\host.log";
    ::DeleteFileA(hostLog_.path.c_str());
    trace_.path = folder_ + "\\trace.txt";
    ::DeleteFileA(trace_.path.c_str());
  }

  void StartHost(const std::string& geometry) {
    std::string command = "\"" + WindowsPath(MORVANE_PRACTICE_HOST_EXE) +
                          "\" --seed 4 --start-in-game --log \"" + hostLog_.path + "\"";
    if (!geometry.empty()) command += " --geometry " + geometry;
    ASSERT_TRUE(host_.Start(command));
    ASSERT_TRUE(PumpUntil([&] { return (browser_ = FindProcessWindow(host_.Id(), "")); }, 15000));
    page_ = ::FindWindowExA(browser_, nullptr, "Chrome_RenderWidgetHostHWND", nullptr);
    ASSERT_NE(page_, nullptr);
  }

  // Morvane with auto-play pressed by its launch option, closing itself after one game.
  void StartMorvane() {
    ASSERT_TRUE(morvane_.Start(
        "\"" + exe_ + "\" --trace \"" + trace_.path + "\" --autoplay --games 1", folder_));
    ASSERT_TRUE(PumpUntil(
        [&] { return (dialog_ = FindProcessWindow(morvane_.Id(), "")) != nullptr; }, 20000));
    // Beside the browser where there is room, and never over the game at the page's top left.
    RECT browser, page, own, overlap;
    ::GetWindowRect(browser_, &browser);
    ::GetWindowRect(page_, &page);
    ::GetWindowRect(dialog_, &own);
    const RECT game{page.left, page.top, page.left + kPageWidth, page.top + kPageHeight};
    EXPECT_FALSE(::IntersectRect(&overlap, &game, &own))
        << "Morvane opened at " << own.left << "," << own.top << " over the game";
    if (!::IsZoomed(browser_)) {
      EXPECT_FALSE(::IntersectRect(&overlap, &browser, &own))
          << "Morvane opened at " << own.left << "," << own.top << " over the browser";
    }
  }

  // Once the page is sized, Morvane's window still does not lie over the game.
  void ExpectGameClearOfMorvane() {
    RECT page, own, overlap;
    ::GetWindowRect(page_, &page);
    ::GetWindowRect(dialog_, &own);
    const RECT game{page.left, page.top, page.left + kPageWidth, page.top + kPageHeight};
    EXPECT_FALSE(::IntersectRect(&overlap, &game, &own))
        << "Morvane's window at " << own.left << "," << own.top << " lies over the sized game";
  }

  SIZE PageSize() const {
    RECT r{};
    ::GetWindowRect(page_, &r);
    return {r.right - r.left, r.bottom - r.top};
  }

  // The page area on the screen.
  bool PageOnScreen() const {
    RECT r{};
    ::GetWindowRect(page_, &r);
    return r.left >= 0 && r.top >= 0 && r.right <= ::GetSystemMetrics(SM_CXSCREEN) &&
           r.bottom <= ::GetSystemMetrics(SM_CYSCREEN);
  }

  // Waits for Morvane to end after its game; its count must equal the host's.
  void ExpectOneGameWithEqualCounts() {
    EXPECT_TRUE(morvane_.WaitForExit(kGameMs))
        << "no whole game played; state: " << trace_.LastStatus(0);
    int played = 0, wins = 0;
    hostLog_.Counts(played, wins);
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(
        trace_.Has(" closed games=" + std::to_string(played) + " wins=" + std::to_string(wins)))
        << "the host counted " << played << " games, " << wins << " won";
  }

  std::string folder_, exe_;
  Process host_, morvane_;
  HWND browser_ = nullptr, page_ = nullptr, dialog_ = nullptr;
  HostLog hostLog_;
  Trace trace_;
};

// Larger than the page and partly off the screen's top and left edges: sized and brought onto the
// screen before auto-play starts.
TEST_F(MorvaneDesktopTest, PlaysFromALargerWindowPartlyOffTheScreen) {
  StartHost("1100x860+-120+-30");
  StartMorvane();
  ASSERT_TRUE(PumpUntil([&] { return trace_.Has(" command 1003"); }, 60000))
      << "AutoPlay was never pressed; state: " << trace_.LastStatus(0);
  const SIZE page = PageSize();
  EXPECT_EQ(page.cx, kPageWidth);
  EXPECT_EQ(page.cy, kPageHeight);
  EXPECT_TRUE(PageOnScreen());
  ExpectGameClearOfMorvane();
  ExpectOneGameWithEqualCounts();
}

// Smaller than the page, and maximised: given back its ordinary state at the right size.
TEST_F(MorvaneDesktopTest, PlaysFromASmallerWindowAndFromAMaximisedOne) {
  StartHost("640x480+200+150");
  ::ShowWindow(browser_, SW_MAXIMIZE);
  PumpFor(500);
  ASSERT_TRUE(::IsZoomed(browser_));
  StartMorvane();
  ASSERT_TRUE(PumpUntil([&] { return trace_.Has(" command 1003"); }, 60000))
      << "AutoPlay was never pressed; state: " << trace_.LastStatus(0);
  EXPECT_FALSE(::IsZoomed(browser_));
  const SIZE page = PageSize();
  EXPECT_EQ(page.cx, kPageWidth);
  EXPECT_EQ(page.cy, kPageHeight);
  ExpectGameClearOfMorvane();
  ExpectOneGameWithEqualCounts();
}

// Moved, covered for 10 s and minimised for 3 s during auto-play: nothing is clicked while the
// game is out of sight, the status says so, and the game is played to its end.
TEST_F(MorvaneDesktopTest, RidesOutAMovedCoveredAndMinimisedBrowser) {
  StartHost("");
  StartMorvane();
  auto moves = [&] { return hostLog_.Moves(); };
  ASSERT_TRUE(PumpUntil([&] { return moves() >= 3; }, 60000)) << trace_.LastStatus(0);

  // Moved.
  ::SetWindowPos(browser_, nullptr, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  int before = moves();
  EXPECT_TRUE(PumpUntil([&] { return moves() >= before + 2; }, 30000))
      << "not played on after a move";

  // Covered by an always-on-top window for 10 s.
  RECT browser;
  ::GetWindowRect(browser_, &browser);
  {
    win32test::TestWindowDesc cover;
    cover.title = "Covering window";
    cover.rect = {browser.left, browser.top, browser.right, browser.bottom};
    win32test::TestWindow window(cover);
    ::SetWindowPos(window.Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PumpFor(2500);
    before = moves();
    EXPECT_EQ(trace_.LastStatus(0), "Waiting for the game...");
    PumpFor(7500);
    EXPECT_EQ(moves(), before) << "moves were made while the game was covered";
  }
  before = moves();
  EXPECT_TRUE(PumpUntil([&] { return moves() >= before + 2; }, 30000))
      << "not played on after the cover";

  // Minimised for 3 s.
  ::ShowWindow(browser_, SW_MINIMIZE);
  PumpFor(1500);
  before = moves();
  EXPECT_EQ(trace_.LastStatus(0), "Waiting for the game...");
  PumpFor(1500);
  EXPECT_EQ(moves(), before) << "moves were made while the game was minimised";
  ::ShowWindow(browser_, SW_RESTORE);
  EXPECT_TRUE(PumpUntil([&] { return moves() >= before + 2; }, 30000))
      << "not played on after a restore";

  ExpectOneGameWithEqualCounts();
}

// On a desktop with a monitor left of the primary (negative coordinates): the browser opens there,
// Morvane opens beside it on that monitor, sizes the page without taking the window off it, and
// plays; moved to the primary mid-game, the browser is followed (Morvane's window goes along) and
// the game is played to its end. Run where MORVANE_E2E_MONITORS is set, on such a desktop.
TEST_F(MorvaneDesktopTest, FollowsTheBrowserFromTheLeftMonitorToThePrimary) {
  if (std::getenv("MORVANE_E2E_MONITORS") == nullptr) {
    GTEST_SKIP() << "MORVANE_E2E_MONITORS is not set (scripts/test-windows-monitors.sh sets it)";
  }
  const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  ASSERT_GE(::GetSystemMetrics(SM_CMONITORS), 2) << "Wine sees one monitor";
  ASSERT_LT(left, 0) << "no monitor left of the primary one";
  StartHost("900x720+" + std::to_string(left + 40) + "+40");
  HMONITOR side = ::MonitorFromWindow(browser_, MONITOR_DEFAULTTONEAREST);
  HMONITOR primary = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  ASSERT_NE(side, primary) << "the browser did not open on the left monitor";
  StartMorvane();
  EXPECT_EQ(::MonitorFromWindow(dialog_, MONITOR_DEFAULTTONEAREST), side)
      << "Morvane opened on another monitor than the browser's";
  auto moves = [&] { return hostLog_.Moves(); };
  ASSERT_TRUE(PumpUntil([&] { return moves() >= 3; }, 90000)) << trace_.LastStatus(0);
  EXPECT_EQ(PageSize().cx, kPageWidth);
  EXPECT_EQ(PageSize().cy, kPageHeight);
  EXPECT_EQ(::MonitorFromWindow(browser_, MONITOR_DEFAULTTONEAREST), side)
      << "the page fit took the browser to another monitor";
  RECT page{};
  ::GetWindowRect(page_, &page);
  EXPECT_LT(page.left, 0) << "the page is not at negative coordinates";
  ExpectGameClearOfMorvane();

  ::SetWindowPos(browser_, nullptr, 100, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(::MonitorFromWindow(browser_, MONITOR_DEFAULTTONEAREST), primary);
  const int before = moves();
  EXPECT_TRUE(PumpUntil([&] { return moves() >= before + 2; }, 30000))
      << "not played on after the move to the primary: " << trace_.LastStatus(0);
  EXPECT_TRUE(PumpUntil(
      [&] { return ::MonitorFromWindow(dialog_, MONITOR_DEFAULTTONEAREST) == primary; }, 10000))
      << "Morvane's window stayed on the other monitor";
  ExpectGameClearOfMorvane();
  ExpectOneGameWithEqualCounts();
}

}  // namespace
}  // namespace morvane
