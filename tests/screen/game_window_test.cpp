// Choosing the game window: the candidate filter, the child search by class, the lock on the
// window where the game was seen at its origin, and the browser adjustments (zoom reset, page area
// resize).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_state.h"
#include "platform/sim/sim_browser.h"
#include "platform/sim/sim_desktop_windows.h"
#include "platform/windows_window_classes.h"
#include "tests/screen/screen_fixture.h"

namespace morvane {
namespace {

using GameWindowTest = ScreenFixture;

Rect At(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, left + width, top + height};
}

TEST_F(GameWindowTest, CandidateFilter) {
  struct Case {
    const char* className;
    const char* title;
    int32_t width;
    int32_t height;
    bool visible;
    bool minimized;
    bool candidate;
  };
  const Case cases[] = {
      {"Notepad", "Untitled - Notepad", 451, 401, true, false, true},
      {"Notepad", "Untitled - Notepad", 450, 401, true, false, false},
      {"Notepad", "Untitled - Notepad", 451, 400, true, false, false},
      {"Notepad", "", 1000, 800, true, false, false},
      {"Notepad", "Untitled - Notepad", 1000, 800, false, false, false},
      {"Notepad", "Untitled - Notepad", 1000, 800, true, true, false},
      {"ApplicationFrameWindow", "Microsoft Store", 1000, 800, true, false, false},
      {"Chrome_WidgetWin_1", "Microsoft Store - Chromium", 1000, 800, true, false, false},
      {"Chrome_WidgetWin_1", "Practice - Chromium", 1000, 800, true, false, true},
      {"#32770", "Confirm", 1000, 800, true, false, false},
      {"ToolbarButtonHost", "Tools", 1000, 800, true, false, false},  // contains "Button"
      {"toolbarbuttonhost", "Tools", 1000, 800, true, false, true},   // case-sensitive
      {"Qt5QWindowIcon", "Some Qt program", 1000, 800, true, false, false},
      {"Shell_TrayWnd", "Taskbar", 1280, 440, true, false, false},
  };
  for (const Case& c : cases) {
    SimWindowDesc desc;
    desc.className = c.className;
    desc.title = c.title;
    desc.rect = At(10, 10, c.width, c.height);
    desc.visible = c.visible;
    desc.minimized = c.minimized;
    const WindowHandle window = desktop.AddWindow(desc);
    EXPECT_EQ(IsCandidateWindow(window), c.candidate)
        << c.className << " '" << c.title << "' " << c.width << "x" << c.height;
  }
}

TEST_F(GameWindowTest, ExcludedClassesHoldFortyTexts) {
  ASSERT_EQ(kNeverGameWindowClasses.size(), 40u);
  EXPECT_EQ(kNeverGameWindowClasses.front(), "ThumbnailClass");
  EXPECT_EQ(kNeverGameWindowClasses.back(), "Qt5QWindow");
  for (const std::string& excluded : kNeverGameWindowClasses) {
    const WindowHandle window =
        AddPlainWindow(desktop, "x" + excluded + "y", "Title", At(0, 0, 800, 600), 0);
    EXPECT_FALSE(IsCandidateWindow(window)) << excluded;
  }
}

TEST_F(GameWindowTest, FindPageChildSearchesAllLevels) {
  const WindowHandle frame = AddPlainWindow(desktop, "Frame", "Frame", At(0, 0, 800, 600), 0);
  auto child = [&](WindowHandle parent, const std::string& className) {
    SimWindowDesc desc;
    desc.className = className;
    desc.rect = At(0, 0, 100, 100);
    desc.parent = parent;
    return desktop.AddWindow(desc);
  };
  const WindowHandle unnamed = child(frame, "");
  const WindowHandle toolbar = child(unnamed, "Chrome_WidgetWin_0");
  EXPECT_EQ(FindPageChild(frame), kNoWindow);
  // Three levels down, its class in any letter case.
  const WindowHandle page = child(toolbar, "chrome_renderwidgethosthwnd");
  EXPECT_EQ(FindPageChild(frame), page);
  EXPECT_EQ(FindPageChild(toolbar), page);
  EXPECT_EQ(FindPageChild(page), kNoWindow);
}

TEST_F(GameWindowTest, TakesTopmostCandidateButNeverTheDialog) {
  GameScreen screen;
  EXPECT_FALSE(screen.FindGameWindow());
  EXPECT_FALSE(screen.HasWindow());

  const WindowHandle app = AddApplicationWindow(desktop, At(0, 0, 900, 700));
  AddStandardDialog(desktop, At(50, 50, 600, 500));
  AddUntitledWindow(desktop, At(60, 60, 600, 500));
  const WindowHandle dialog = AddPlainWindow(desktop, "MorvaneMain", "Morvane",
                                             At(900, 0, 460, 420), MakeColor(10, 10, 10));
  AddTaskbar(desktop);
  screen.SetDialogWindow(dialog);
  ASSERT_TRUE(screen.FindGameWindow());
  EXPECT_EQ(screen.window, app);
  EXPECT_EQ(GlobalLocateState().lockedWindow, kNoWindow);  // no origin yet, no lock
}

TEST_F(GameWindowTest, LocksOnlyWhereTheGameShowsAtTheOrigin) {
  GameScreen screen;
  const WindowHandle game = AddApplicationWindow(desktop, At(100, 100, 900, 700));
  screen.originX = 300;
  screen.originY = 200;

  // A small window lying over the origin point: no lock, and no game window this call.
  const WindowHandle cover =
      AddPlainWindow(desktop, "Tooltip", "tip", At(390, 290, 40, 40), MakeColor(1, 2, 3));
  EXPECT_FALSE(screen.FindGameWindow());
  EXPECT_FALSE(screen.HasWindow());
  EXPECT_EQ(GlobalLocateState().lockedWindow, kNoWindow);

  desktop.RemoveWindow(cover);
  ASSERT_TRUE(screen.FindGameWindow());
  EXPECT_EQ(screen.window, game);
  EXPECT_EQ(GlobalLocateState().lockedWindow, game);

  // Another candidate in front does not break the lock.
  const WindowHandle other = AddApplicationWindow(desktop, At(0, 0, 1000, 900), "Other");
  ASSERT_TRUE(screen.FindGameWindow());
  EXPECT_EQ(screen.window, game);

  // Minimising the locked window releases it.
  desktop.SetWindowMinimized(game, true);
  EXPECT_FALSE(screen.FindGameWindow());
  EXPECT_EQ(GlobalLocateState().lockedWindow, kNoWindow);
  screen.originX = 0;
  screen.originY = 0;
  ASSERT_TRUE(screen.FindGameWindow());
  EXPECT_EQ(screen.window, other);
}

// The zoom reset: four key events to the game window, once, 3000 ms after it was found, while it
// is in front and auto-play is off.
class ZoomResetTest : public ScreenFixture {
 protected:
  std::vector<SimInputRecord> Keys() const {
    std::vector<SimInputRecord> keys;
    for (const SimInputRecord& r : desktop.InjectedInput()) {
      if (r.kind == SimInputRecord::Kind::kKey) keys.push_back(r);
    }
    return keys;
  }
  void Pass(uint32_t ms) { desktop.Clock().Advance(ms); }
};

TEST_F(ZoomResetTest, ReachesAZoomedBrowserOnceAfterThreeSeconds) {
  SimBrowserOptions options;
  options.zoomPercent = 125;
  SimBrowser browser(desktop, options);
  GameScreen screen;
  screen.LocateGame();
  EXPECT_TRUE(GlobalLocateState().zoomResetPending);
  Pass(2999);
  screen.LocateGame();
  EXPECT_TRUE(Keys().empty());
  Pass(1);
  screen.LocateGame();
  const std::vector<SimInputRecord> keys = Keys();
  ASSERT_EQ(keys.size(), 4u);
  const std::pair<KeyCode, bool> order[] = {
      {kKeyControl, true}, {kKeyDigit0, true}, {kKeyDigit0, false}, {kKeyControl, false}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(keys[i].key, order[i].first);
    EXPECT_EQ(keys[i].down, order[i].second);
  }
  EXPECT_EQ(browser.ZoomResetCount(), 1);
  EXPECT_EQ(browser.ZoomPercent(), 100);
  EXPECT_FALSE(GlobalLocateState().zoomResetPending);

  Pass(10000);
  screen.LocateGame();
  EXPECT_EQ(Keys().size(), 4u);
}

TEST_F(ZoomResetTest, WaitsForForegroundAndForAutoPlayToStop) {
  SimBrowser browser(desktop);
  GameScreen screen;
  screen.LocateGame();
  GlobalLocateState().lockedWindow = browser.Frame();  // keep it the game window behind others
  const WindowHandle other = AddApplicationWindow(desktop, At(0, 0, 300, 300));
  Pass(5000);
  screen.LocateGame();
  EXPECT_TRUE(Keys().empty());
  desktop.SetForegroundWindow(browser.Frame());
  GlobalPlayFlags().autoPlay = true;
  screen.LocateGame();
  EXPECT_TRUE(Keys().empty());
  EXPECT_TRUE(GlobalLocateState().zoomResetPending);
  GlobalPlayFlags().autoPlay = false;
  screen.LocateGame();
  EXPECT_EQ(Keys().size(), 4u);
  EXPECT_EQ(browser.ZoomResetCount(), 1);
  (void)other;
}

TEST_F(ZoomResetTest, OtherWindowClassesGetNoKeysButLoseThePendingReset) {
  AddApplicationWindow(desktop, At(0, 0, 900, 700));
  GameScreen screen;
  screen.LocateGame();
  Pass(3000);
  screen.LocateGame();
  EXPECT_TRUE(Keys().empty());
  EXPECT_FALSE(GlobalLocateState().zoomResetPending);
}

TEST_F(ZoomResetTest, EachBrowserFamilyGetsTheChord) {
  for (const char* family : {"IEFrame", "MozillaWindowClass", "Chrome_WidgetWin_1"}) {
    ResetProgramWideState();
    desktop.ClearInjectedInput();
    const WindowHandle window =
        AddPlainWindow(desktop, family, "Practice", At(0, 0, 900, 700), MakeColor(9, 9, 9));
    GameScreen screen;
    screen.LocateGame();
    Pass(3000);
    screen.LocateGame();
    EXPECT_EQ(Keys().size(), 4u) << family;
    desktop.RemoveWindow(window);
  }
}

// The page area of a Chromium window is brought to 848 x 600 in two steps, once the home icon
// shows in it, and not while auto-play runs.
TEST_F(GameWindowTest, ResizesTheRendererTo848By600InTwoSteps) {
  SimBrowserOptions options;
  options.rect = {40, 20, 40 + 860, 20 + 80 + 640};
  SimBrowser browser(desktop, options);
  auto pageSize = [&] {
    const Rect r = browser.PageArea();
    return Size{r.Width(), r.Height()};
  };
  GameScreen screen;
  screen.LocateGame();  // finds the window and the home icon
  EXPECT_EQ(pageSize(), (Size{860, 640}));
  GlobalPlayFlags().autoPlay = true;
  screen.LocateGame();
  EXPECT_EQ(pageSize(), (Size{860, 640}));
  // The renderer is recorded as soon as the game is located; only the resize waits.
  EXPECT_EQ(GlobalLocateState().rendererWindow, browser.Frame());
  GlobalPlayFlags().autoPlay = false;
  screen.LocateGame();
  EXPECT_EQ(pageSize(), (Size{843, 600}));
  EXPECT_EQ(GlobalLocateState().rendererWindow, browser.Frame());
  screen.LocateGame();
  EXPECT_EQ(pageSize(), (Size{848, 600}));
  Rect frame;
  desktop.GetWindowRect(browser.Frame(), frame);
  EXPECT_EQ(frame, (Rect{40, 20, 40 + 848, 20 + 80 + 600}));  // the position kept
  screen.LocateGame();
  EXPECT_EQ(pageSize(), (Size{848, 600}));
}

// Firefox has no renderer child: it is never resized, and once the home icon shows in it the
// window itself holds the page (so the site screens are told apart there). Other classes get
// neither.
TEST_F(GameWindowTest, OnlyChromiumWindowsAreResizedAndFirefoxHoldsItsOwnPage) {
  for (const char* className : {"MozillaWindowClass", "IEFrame"}) {
    ResetProgramWideState();
    SimBrowserOptions options;
    options.className = className;
    options.pageClassName = "";
    options.rect = {40, 20, 40 + 860, 20 + 80 + 640};
    SimBrowser browser(desktop, options);
    GameScreen screen;
    for (int call = 0; call < 3; ++call) screen.LocateGame();
    const Rect r = browser.PageArea();
    EXPECT_EQ(r.Width(), 860) << className;
    const bool firefox = std::string(className) == "MozillaWindowClass";
    EXPECT_EQ(GlobalLocateState().rendererWindow, firefox ? browser.Frame() : kNoWindow)
        << className;
    EXPECT_EQ(GlobalLocateState().screenId, firefox ? kScreenSitePage : kScreenNone) << className;
  }
}

// The page area is brought to 848 x 600 from any size and place of the browser window, measured
// again after every step; where that cannot be done the fit stops and says why.
struct FitCase {
  const char* name;
  Rect frame;       // the browser's outer rectangle at the start
  int32_t border;   // its frame width
  Size minSize;     // the smallest outer size the browser takes
  bool sizeLocked;  // it refuses every resize
  Size screen;      // the desktop
  // Expected: the page area in the end, whether it lies on the screen, the problem reported.
  Size page;
  PageFitProblem problem;
};

class PageFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(PageFitTest, ReachesTheWantedPageAreaOrSaysWhy) {
  const FitCase& c = GetParam();
  SimPlatform desktop(c.screen.width, c.screen.height);
  ScopedPlatform scoped(desktop);
  SimBrowserOptions options;
  options.rect = c.frame;
  options.border = c.border;
  options.session.startOnSitePage = false;
  SimBrowser browser(desktop, options);
  SimWindowDesc* frame = desktop.FindWindow(browser.Frame());
  frame->minSize = c.minSize;
  frame->sizeLocked = c.sizeLocked;

  GameScreen screen;
  for (int call = 0; call < 12; ++call) screen.LocateGame();
  const Rect page = browser.PageArea();
  EXPECT_EQ((Size{page.Width(), page.Height()}), c.page);
  EXPECT_EQ(GlobalLocateState().fitProblem, c.problem);
  EXPECT_EQ(screen.PageFitPending(), false);
  if (c.problem == PageFitProblem::kNone) {
    EXPECT_TRUE(page.left >= 0 && page.top >= 0 && page.right <= c.screen.width &&
                page.bottom <= c.screen.height)
        << page.left << "," << page.top << " " << page.right << "," << page.bottom;
    EXPECT_TRUE(screen.IsReady());
    EXPECT_EQ(GlobalLocateState().screenId, kScreenGame);
    EXPECT_FALSE(screen.IsGameCovered());
  } else {
    EXPECT_FALSE(PageFitProblemText(c.problem, GlobalLocateState().fitPageSize).empty());
  }
}

constexpr Size kScreen{1280, 1024};
constexpr Size kWanted{848, 600};

INSTANTIATE_TEST_SUITE_P(AnySizeAndPlace, PageFitTest,
                         ::testing::Values(FitCase{"Larger",
                                                   {40, 20, 40 + 1200, 20 + 80 + 900},
                                                   0,
                                                   {},
                                                   false,
                                                   kScreen,
                                                   kWanted,
                                                   PageFitProblem::kNone},
                                           FitCase{"Smaller",
                                                   {100, 50, 100 + 600, 50 + 80 + 420},
                                                   0,
                                                   {},
                                                   false,
                                                   kScreen,
                                                   kWanted,
                                                   PageFitProblem::kNone},
                                           FitCase{"WithBorders",
                                                   {10, 10, 10 + 1000, 10 + 80 + 700},
                                                   6,
                                                   {},
                                                   false,
                                                   kScreen,
                                                   kWanted,
                                                   PageFitProblem::kNone},
                                           FitCase{"PartlyOffScreenRight",
                                                   {1000, 300, 1000 + 900, 300 + 80 + 650},
                                                   0,
                                                   {},
                                                   false,
                                                   kScreen,
                                                   kWanted,
                                                   PageFitProblem::kNone},
                                           FitCase{"PartlyOffScreenLeft",
                                                   {-150, -40, -150 + 1000, -40 + 80 + 700},
                                                   0,
                                                   {},
                                                   false,
                                                   kScreen,
                                                   kWanted,
                                                   PageFitProblem::kNone},
                                           FitCase{"FillingTheScreen",
                                                   {0, 0, 1280, 1024},
                                                   0,
                                                   {},
                                                   false,
                                                   kScreen,
                                                   kWanted,
                                                   PageFitProblem::kNone},
                                           FitCase{"LockedAtFullScreen",
                                                   {0, 0, 1280, 1024},
                                                   0,
                                                   {},
                                                   true,
                                                   kScreen,
                                                   {1280, 944},
                                                   PageFitProblem::kBrowserRefuses},
                                           FitCase{"MinimumWidthTooLarge",
                                                   {0, 0, 1100, 800},
                                                   0,
                                                   {1000, 0},
                                                   false,
                                                   kScreen,
                                                   {1000, 600},
                                                   PageFitProblem::kBrowserRefuses},
                                           FitCase{"ScreenTooSmall",
                                                   {0, 0, 800, 600},
                                                   0,
                                                   {},
                                                   false,
                                                   {800, 600},
                                                   {800, 520},
                                                   PageFitProblem::kScreenTooSmall}),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                           return std::string(info.param.name);
                         });

// On a desktop of two monitors (one left of the primary, at negative coordinates, with a panel
// along its top), the fit keeps the browser on the monitor that shows most of it, whole on that
// monitor's work area, and never moves it to the other monitor.
TEST(PageFitOnMonitors, StaysOnItsOwnMonitorsWorkArea) {
  const std::vector<MonitorInfo> monitors = {
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 100, true},
      {{-1280, 0, 0, 1024}, {-1280, 30, 0, 1024}, 100, false},
  };
  const struct {
    const char* name;
    Rect frame;
    int monitor;
  } cases[] = {
      {"on the left monitor, below its work area", {-1200, 500, -200, 1280}, 1},
      {"mostly on the left monitor, over the seam", {-700, 100, 300, 880}, 1},
      {"mostly on the primary, over the seam", {-200, 100, 800, 880}, 0},
      {"on the primary, below its task bar", {300, 600, 1300, 1380}, 0},
      {"under the left monitor's panel", {-1000, 0, 0, 780}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimPlatform desktop;
    ASSERT_TRUE(desktop.SetMonitors(monitors));
    ScopedPlatform scoped(desktop);
    GlobalLocateState().Reset();
    SimBrowserOptions options;
    options.rect = c.frame;
    options.session.startOnSitePage = false;
    SimBrowser browser(desktop, options);
    GameScreen screen;
    for (int call = 0; call < 12; ++call) screen.LocateGame();
    const Rect page = browser.PageArea();
    EXPECT_EQ((Size{page.Width(), page.Height()}), kWanted);
    Rect frame;
    ASSERT_TRUE(desktop.GetWindowRect(browser.Frame(), frame));
    EXPECT_TRUE(monitors[static_cast<std::size_t>(c.monitor)].workArea.Encloses(frame))
        << frame.left << "," << frame.top << " " << frame.right << "," << frame.bottom;
    EXPECT_TRUE(screen.IsReady());
    EXPECT_EQ(GlobalLocateState().screenId, kScreenGame);
  }
}

TEST(PageFitArithmetic, NextWindowSizeFromMeasuredSizes) {
  EXPECT_EQ(NextWindowSize({900, 700}, {900, 620}), (Size{843, 680}));
  EXPECT_EQ(NextWindowSize({843, 680}, {843, 600}), (Size{848, 680}));
  EXPECT_EQ(NextWindowSize({1000, 680}, {1000, 600}), (Size{843, 680}));
  EXPECT_EQ(NextWindowSize({848, 680}, {848, 600}), std::nullopt);
  EXPECT_EQ(PlaceInside({-50, 900}, {848, 680}, {0, 0, 1280, 1024}), (Point{0, 344}));
  EXPECT_EQ(PlaceInside({100, 100}, {2000, 680}, {0, 0, 1280, 1024}), (Point{0, 100}));
}

// A user who sizes the window anew after the fit gave up gets a new fit.
TEST_F(GameWindowTest, AGivenUpFitStartsAgainAtANewSize) {
  SimBrowserOptions options;
  options.rect = At(0, 0, 1000, 800);
  options.session.startOnSitePage = false;
  SimBrowser browser(desktop, options);
  SimWindowDesc* frame = desktop.FindWindow(browser.Frame());
  frame->sizeLocked = true;
  GameScreen screen;
  for (int call = 0; call < 10; ++call) screen.LocateGame();
  EXPECT_EQ(GlobalLocateState().fitProblem, PageFitProblem::kBrowserRefuses);
  frame->sizeLocked = false;
  desktop.SetWindowRect(browser.Frame(), At(0, 0, 900, 760));
  for (int call = 0; call < 10; ++call) screen.LocateGame();
  EXPECT_EQ(GlobalLocateState().fitProblem, PageFitProblem::kNone);
  const Rect page = browser.PageArea();
  EXPECT_EQ((Size{page.Width(), page.Height()}), (Size{848, 600}));
}

}  // namespace
}  // namespace morvane
