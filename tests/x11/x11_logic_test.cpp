// The parts of the X11 backend that need no display: timers, key mapping, browser recognition,
// the page-area search, helper programs, and a backend whose display could not be opened.
// GoogleTest goes before the X headers, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/linux_desktop/spawn.h"
#include "platform/linux_desktop/timer_list.h"
#include "platform/x11/x11_browser.h"
#include "platform/x11/x11_keys.h"
#include "platform/x11/x11_platform.h"
#include "tests/common/scratch_folder.h"

namespace morvane::x11 {
namespace {

using linux_desktop::FindExecutable;
using linux_desktop::SpawnDetached;
using linux_desktop::TimerList;

// --- Timers --------------------------------------------------------------------------------------

TEST(X11TimerListTest, RunsDueTimersOldestFirstAndCountsTheNextPeriodFromTheRun) {
  TimerList timers;
  std::vector<int> runs;
  timers.Arm(
      1, 100, [&] { runs.push_back(1); }, 0);
  timers.Arm(
      2, 50, [&] { runs.push_back(2); }, 0);
  timers.Arm(
      3, 3, [&] { runs.push_back(3); }, 0);  // raised to 10 ms

  EXPECT_FALSE(timers.RunNextDue(9));
  EXPECT_EQ(timers.NextDue(), 10u);
  // Very late: each due timer runs once, oldest deadline first, and no ticks pile up.
  for (uint64_t now : {500, 500, 500, 500}) timers.RunNextDue(now);
  EXPECT_EQ(runs, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(timers.NextDue(), 510u) << "periods count from the run";
  EXPECT_FALSE(timers.RunNextDue(509));
}

TEST(X11TimerListTest, ReArmingReplacesAndCallbacksMayKillOrReArmThemselves) {
  TimerList timers;
  int first = 0;
  int second = 0;
  timers.Arm(
      5, 10, [&] { ++first; }, 0);
  timers.Arm(
      5, 40, [&] { ++second; }, 0);
  EXPECT_FALSE(timers.RunNextDue(30));
  EXPECT_TRUE(timers.RunNextDue(40));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  int selfKilled = 0;
  timers.Arm(
      6, 10,
      [&] {
        ++selfKilled;
        timers.Kill(6);
      },
      100);
  int rearmed = 0;
  timers.Arm(
      7, 20,
      [&] {
        ++rearmed;
        timers.Arm(
            7, 1000, [&] { rearmed += 100; }, 120);
      },
      100);
  timers.Kill(5);
  EXPECT_TRUE(timers.RunNextDue(120));
  EXPECT_TRUE(timers.RunNextDue(120));
  EXPECT_FALSE(timers.RunNextDue(1119));
  EXPECT_FALSE(timers.IsArmed(6));
  EXPECT_EQ(selfKilled, 1);
  EXPECT_EQ(rearmed, 1);
  EXPECT_TRUE(timers.RunNextDue(1120));
  EXPECT_EQ(rearmed, 101);
}

// --- Keys ----------------------------------------------------------------------------------------

TEST(X11KeysTest, MapsTheKeysTheProductSends) {
  const std::pair<Key, KeySym> cases[] = {
      {Key::kControl, XK_Control_L},
      {Key::kDigit0, XK_0},
      {Key::kMinus, XK_minus},
  };
  for (const auto& [key, keysym] : cases) {
    EXPECT_EQ(KeysymForKey(key), keysym) << static_cast<int>(key);
  }
}

// --- Browsers ------------------------------------------------------------------------------------

TEST(X11BrowserTest, RecognisesBrowsersByTheirWindowClass) {
  struct Case {
    const char* instance;
    const char* windowClass;
    BrowserKind kind;
    BrowserFamily family;
  };
  const Case cases[] = {
      {"chromium", "Chromium", BrowserKind::kChromiumTabbed, BrowserFamily::kChromium},
      {"chromium (/tmp/profile)", "Chromium", BrowserKind::kChromiumTabbed,
       BrowserFamily::kChromium},
      {"google-chrome", "Google-chrome", BrowserKind::kChromiumTabbed, BrowserFamily::kChromium},
      {"localhost__practice.html", "Chromium", BrowserKind::kChromiumApp, BrowserFamily::kChromium},
      {"crx_abcdef", "Google-chrome", BrowserKind::kChromiumApp, BrowserFamily::kChromium},
      {"Navigator", "firefox", BrowserKind::kFirefox, BrowserFamily::kFirefox},
      {"Navigator", "Firefox-esr", BrowserKind::kFirefox, BrowserFamily::kFirefox},
      {"xterm", "XTerm", BrowserKind::kNone, BrowserFamily::kOther},
      {"morvane", "", BrowserKind::kNone, BrowserFamily::kOther},
      {"", "", BrowserKind::kNone, BrowserFamily::kOther},
      {"chromium", "Xchromium", BrowserKind::kNone,
       BrowserFamily::kOther},  // a prefix, not a substring
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.instance) + " / " + c.windowClass);
    EXPECT_EQ(ClassifyBrowser(c.instance, c.windowClass), c.kind);
    EXPECT_EQ(FamilyOf(ClassifyBrowser(c.instance, c.windowClass)), c.family);
  }
}

// Rows of a window top, one letter a row: 'a'..'z' a uniform row of that colour, '#' a row with
// controls on it (two colours).
std::vector<uint8_t> Rows(const std::string& layout, int32_t width) {
  std::vector<uint8_t> pixels(layout.size() * width * 4, 0);
  for (size_t y = 0; y < layout.size(); ++y) {
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* pixel = &pixels[(y * width + x) * 4];
      const char c = layout[y];
      const uint8_t value = c == '#' ? (x % 9 < 4 ? 20 : 200) : static_cast<uint8_t>(c * 2);
      pixel[0] = pixel[1] = pixel[2] = value;
      pixel[3] = static_cast<uint8_t>(x);  // the unused byte never counts
    }
  }
  return pixels;
}

TEST(X11BrowserTest, PageStartsBelowTheToolbarSeparator) {
  struct Case {
    const char* layout;
    std::optional<int32_t> pageTop;
  };
  const Case cases[] = {
      {"abbb##ccc###wwwwgppppp", 17},  // border, tabs, toolbar, margin w, separator g, page p
      {"##wwgpppqrrr", 5},             // the page's own rows of other colours come later
      {"##wgp", 4},
      {"abbbcccdddd", std::nullopt},  // uniform rows only: no controls above any line
      {"##wwwwwwwww", std::nullopt},  // no separator
      {"##wwg", std::nullopt},        // a separator with no page row below it
      {"##w#g#p", std::nullopt},      // no two uniform rows meet
  };
  const int32_t width = 37;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const std::vector<uint8_t> pixels = Rows(c.layout, width);
    EXPECT_EQ(FindPageTop(pixels.data(), width, static_cast<int32_t>(std::string(c.layout).size()),
                          width * 4),
              c.pageTop);
  }
  EXPECT_EQ(FindPageTop(nullptr, width, 10, width * 4), std::nullopt);
}

TEST(X11BrowserTest, OnePixelOffInARowMakesItNoSeparator) {
  const int32_t width = 50;
  std::vector<uint8_t> pixels = Rows("##wwgpp", width);
  pixels[(4 * width + 49) * 4 + 1] ^= 1;  // the separator's last pixel, green channel
  EXPECT_EQ(FindPageTop(pixels.data(), width, 7, width * 4), std::nullopt);
}

// --- Helper programs -----------------------------------------------------------------------------

TEST(X11BrowserTest, DisplayScaleFromResourcesAndFromChromiumsGeometry) {
  const struct {
    const char* resources;
    std::optional<int32_t> scale;
  } resources[] = {
      {"Xft.dpi:\t96\n", 100},
      {"Xcursor.size:\t24\nXft.dpi:\t120\nXft.antialias:\t1\n", 125},
      {"Xft.dpi: 144.0", 150},
      {"Xft.dpi:\t168\n", 175},
      {"Xft.dpi:\t192\n", 200},
      {"Xcursor.size:\t24\n", std::nullopt},
      {"Xft.dpi:\tlarge\n", std::nullopt},
      {"Xft.dpi:\t0\n", std::nullopt},
      {"", std::nullopt},
      {"NotXft.dpi:\t120\n", std::nullopt},
  };
  for (const auto& c : resources) {
    EXPECT_EQ(ScaleFromResources(c.resources), c.scale) << c.resources;
  }
  const struct {
    int32_t pageTop;
    std::optional<int32_t> scale;
  } tops[] = {{87, 100},  {86, 100},  {109, 125},          {131, 150},        {152, 175},
              {174, 200}, {175, 200}, {114, std::nullopt}, {60, std::nullopt}};
  for (const auto& c : tops) EXPECT_EQ(ScaleFromChromiumPageTop(c.pageTop), c.scale) << c.pageTop;
  const struct {
    int32_t found, top;
  } snaps[] = {{108, 109}, {109, 109}, {110, 109}, {130, 131}, {153, 152},
               {86, 86},   {88, 88},   {174, 174}, {120, 120}};
  for (const auto& c : snaps) EXPECT_EQ(SnapChromiumPageTop(c.found), c.top) << c.found;
}

// Page extents measured on Chromium under Xvfb + openbox with a fresh profile: client widths with
// borders of 5 px each side at 125 % and 6 px at 150 %, client heights with the page starting on
// row 109 (125 %) or 131 (150 %) above a bottom border of 5 or 6 px. The page may be larger than
// the room between the borders, and some sizes (851 wide, 601 high at 125 %; 850 wide at 150 %)
// are never shown.
TEST(X11BrowserTest, ChromiumPageExtentAtFractionalScales) {
  const struct {
    int32_t client, frame, scalePercent, page;
  } cases[] = {
      {857, 10, 125, 848},  {858, 10, 125, 849},  {859, 10, 125, 850},  {860, 10, 125, 850},
      {861, 10, 125, 852},  {862, 10, 125, 853},  {713, 114, 125, 600}, {714, 114, 125, 602},
      {715, 114, 125, 602}, {716, 114, 125, 603}, {717, 114, 125, 604}, {718, 114, 125, 605},
      {760, 114, 125, 647}, {859, 12, 150, 848},  {860, 12, 150, 849},  {861, 12, 150, 849},
      {862, 12, 150, 851},  {863, 12, 150, 852},  {864, 12, 150, 852},  {865, 12, 150, 854},
      {866, 12, 150, 855},  {760, 137, 150, 624}, {856, 8, 100, 848},   {857, 8, 0, 849},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChromiumPageExtent(c.client, c.client - c.frame, c.scalePercent), c.page)
        << c.client << " - " << c.frame << " at " << c.scalePercent << " %";
  }
}

TEST(X11SpawnTest, StartsProgramsAndReportsThoseThatCannotStart) {
  const std::string shell = FindExecutable("sh");
  ASSERT_FALSE(shell.empty());
  EXPECT_EQ(shell.front(), '/');
  EXPECT_EQ(FindExecutable("no-such-program-morvane"), "");
  EXPECT_EQ(FindExecutable(""), "");

  // The argument reaches the program untouched, with no shell in between.
  const testing_support::ScratchFolder directory;
  const std::string marker = directory.File("done; rm -rf * $(id) 'quoted'");
  ASSERT_TRUE(SpawnDetached({FindExecutable("touch"), marker}));
  bool made = false;
  for (int i = 0; i < 200 && !made; ++i) {
    made = access(marker.c_str(), F_OK) == 0;
    usleep(10000);
  }
  EXPECT_TRUE(made) << "the file of exactly that name";

  EXPECT_FALSE(SpawnDetached({"/no/such/program"}));
  EXPECT_FALSE(SpawnDetached({}));
}

X11Options Unreachable() {
  X11Options options;
  options.displayName = "no-such-host-morvane:97";
  return options;
}

// --- A backend without a display -----------------------------------------------------------------

TEST(X11NoDisplayTest, AnswersLikeAnEmptyMachine) {
  X11Platform port(Unreachable());
  ASSERT_FALSE(port.IsOpen());
  EXPECT_NE(port.DesktopWindow(), kNoWindow);
  EXPECT_TRUE(port.TopLevelWindows().empty());
  EXPECT_EQ(port.ScreenSize(), (Size{0, 0}));
  uint8_t pixels[16] = {};
  EXPECT_FALSE(port.CaptureScreen(0, 0, 2, 2, pixels, 8));
  EXPECT_EQ(port.ForegroundWindow(), kNoWindow);
  EXPECT_EQ(port.WindowFromPoint({1, 1}), kNoWindow);
  Rect rect{1, 2, 3, 4};
  EXPECT_FALSE(port.GetWindowRect(0x1234, rect));
  EXPECT_EQ(rect, (Rect{1, 2, 3, 4}));
  port.MovePointer(1, 1);
  port.SendButton(MouseButton::kLeft, true);
  port.SendKey(Key::kControl, true);
  EXPECT_FALSE(port.IsButtonDown(MouseButton::kLeft));
  EXPECT_FALSE(port.DispatchOneMessage());
}

TEST(X11NoDisplayTest, ShellServicesCheckTheirInput) {
  X11Platform port(Unreachable());
  // Refused before anything is started: these would be options or broken arguments.
  for (const char* url : {"", "-n", "--help", "http://x/\nrm", "http://x/\x7f"}) {
    EXPECT_FALSE(port.OpenUrl(url)) << url;
  }
  EXPECT_FALSE(port.PlayWavAsync(""));
  EXPECT_FALSE(port.PlayWavAsync("/no/such/file.wav"));
  EXPECT_FALSE(port.PlayWavAsync("/tmp")) << "a directory";

  const std::string exe = port.ExecutablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe.front(), '/');
  EXPECT_NE(exe.find("morvane_x11_logic_tests"), std::string::npos);

  const uint32_t start = port.TickCount();
  port.Sleep(20);
  const uint32_t elapsed = port.TickCount() - start;
  EXPECT_GE(elapsed, 20u);
  EXPECT_LT(elapsed, 5000u);
}

}  // namespace
}  // namespace morvane::x11
