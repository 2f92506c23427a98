// Whole games on a simulated desktop of two monitors: the browser moved between a 100 % and a
// 150 % monitor and back during auto-play (the dialog waits, resets and fits the zoom again, and
// plays on), and a browser on a monitor left of the primary one (negative coordinates). Each game
// ends with the dialog's count equal to the page's, and every click lands on the game's page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/launch_options.h"
#include "app/status_texts.h"
#include "platform/monitor_layout.h"
#include "tests/app/app_fixture.h"

namespace morvane {
namespace {

// The primary monitor at 0,0 with a task bar at its bottom; a second monitor right of it.
std::vector<MonitorInfo> BesideLayout(int32_t secondScale) {
  return {{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, 100, true},
          {{1280, 0, 2560, 1024}, {1280, 0, 2560, 1024}, secondScale, false}};
}

class MonitorsTest : public AppFixture {
 protected:
  void UseMonitors(const std::vector<MonitorInfo>& monitors) {
    ASSERT_TRUE(desktop.SetMonitors(monitors));
    desktop.Screen().Fill(MakeColor(0, 90, 160));
  }

  // Start-up with AutoPlay asked for and one game to play, the browser opening at `rect`.
  void StartOneGame(const Rect& rect) {
    dialog->OnInitDialog(192);
    LaunchOptions options;
    options.autoPlay = true;
    options.quitAfterGames = 1;
    ASSERT_TRUE(dialog->ApplyLaunchOptions(options));
    SimBrowserOptions browserOptions;
    browserOptions.session.firstSeed = 4;
    browserOptions.session.startOnSitePage = false;
    browserOptions.rect = rect;
    browser.emplace(desktop, browserOptions);
    pageAreas.push_back({0, browser->PageArea()});
  }

  // Moves the browser's frame, remembering where its page lies from now on.
  void MoveBrowser(int32_t left, int32_t top) {
    ASSERT_TRUE(desktop.MoveWindow(browser->Frame(), left, top));
    pageAreas.push_back({desktop.TickCount(), browser->PageArea()});
  }

  void PlayToTheEnd() {
    ASSERT_TRUE(RunUntil([&] { return view.closes > 0; }, 30 * 60 * 1000))
        << "never closed; state " << dialog->StatusText(kStateCell);
    EXPECT_EQ(browser->CurrentSession().GamesPlayed(), 1);
    EXPECT_EQ(dialog->Stats().Games(), 1);
    EXPECT_EQ(dialog->Stats().Wins(), browser->CurrentSession().GamesWon());
  }

  // Every button press the program made fell on the page area where the page was at the time.
  void ExpectEveryClickOnThePage() {
    int checked = 0;
    for (const SimInputRecord& record : desktop.InjectedInput()) {
      if (record.kind != SimInputRecord::Kind::kButton || !record.down) continue;
      Rect area = pageAreas.front().area;
      for (const auto& since : pageAreas) {
        if (record.tick >= since.tick) area = since.area;
      }
      EXPECT_TRUE(area.Contains(record.point))
          << "click at " << record.point.x << "," << record.point.y << " at tick " << record.tick;
      ++checked;
    }
    EXPECT_GT(checked, 20);
  }

  int PressesSoFar() const { return InjectedButtonDowns(); }

  // The dialog's window lies on the browser's monitor, clear of the game's page.
  void ExpectDialogBesideTheGame() {
    Rect own, frame;
    ASSERT_TRUE(desktop.GetWindowRect(view.dialogWindow, own));
    ASSERT_TRUE(desktop.GetWindowRect(browser->Frame(), frame));
    const std::vector<MonitorInfo> monitors = desktop.Monitors();
    const int monitor = MonitorOf(monitors, frame);
    ASSERT_GE(monitor, 0);
    EXPECT_TRUE(monitors[static_cast<std::size_t>(monitor)].workArea.Encloses(own))
        << "the dialog at " << own.left << "," << own.top;
    EXPECT_FALSE(own.Intersects(browser->PageArea()))
        << "the dialog at " << own.left << "," << own.top << " lies over the game";
  }

  struct PageAreaSince {
    uint32_t tick;
    Rect area;
  };
  std::vector<PageAreaSince> pageAreas;
};

bool AutoPlayOn() {
  return GlobalPlayFlags().autoPlay;
}

TEST_F(MonitorsTest, FollowsTheBrowserTo150AndBackDuringAutoPlay) {
  UseMonitors(BesideLayout(150));
  StartOneGame({40, 20, 40 + 848, 20 + 80 + 600});
  ASSERT_TRUE(RunUntil([&] { return PressesSoFar() >= 6; }, 5 * 60 * 1000))
      << dialog->StatusText(kStateCell);
  ASSERT_EQ(browser->ScalePercent(), 100);

  const struct {
    Point to;
    int scale;
    int zoom;
  } moves[] = {{{1280 + 40, 60}, 150, 67}, {{60, 30}, 100, 100}};
  for (const auto& move : moves) {
    SCOPED_TRACE("moved to " + std::to_string(move.to.x) + "," + std::to_string(move.to.y));
    const Size before{browser->PageArea().Width(), browser->PageArea().Height()};
    MoveBrowser(move.to.x, move.to.y);
    // A new device-pixel ratio, the same window.
    EXPECT_EQ(browser->ScalePercent(), move.scale);
    EXPECT_EQ((Size{browser->PageArea().Width(), browser->PageArea().Height()}), before);
    const int downs = PressesSoFar();
    ASSERT_TRUE(RunUntil([&] { return dialog->WaitingForGame(); }, 3000))
        << "the moved page was not missed: " << dialog->StatusText(kStateCell);
    EXPECT_EQ(dialog->StatusText(kStateCell), kWaitingForGameText);
    ASSERT_TRUE(RunUntil([&] { return PressesSoFar() >= downs + 3; }, 30000))
        << "no play after the move: " << dialog->StatusText(kStateCell);
    EXPECT_TRUE(AutoPlayOn());
    EXPECT_FALSE(dialog->WaitingForGame());
    EXPECT_EQ(browser->ZoomPercent(), move.zoom);
    // The dialog goes along at a monitor tick.
    Run(1000);
    ExpectDialogBesideTheGame();
  }
  EXPECT_EQ(browser->ZoomResetCount(), 3) << "one reset at start-up, one after each move";
  PlayToTheEnd();
  ExpectEveryClickOnThePage();
}

// A monitor whose scale no zoom cancels: auto-play waits for the game, clicking nothing, stops
// after its minute, and the state line then gives the display scaling advice.
TEST_F(MonitorsTest, AMonitorWithoutAZoomThatFitsGetsTheAdvice) {
  UseMonitors(BesideLayout(175));
  StartOneGame({40, 20, 40 + 848, 20 + 80 + 600});
  ASSERT_TRUE(RunUntil([&] { return PressesSoFar() >= 6; }, 5 * 60 * 1000))
      << dialog->StatusText(kStateCell);
  MoveBrowser(1280 + 40, 60);
  const int downs = PressesSoFar();
  ASSERT_TRUE(RunUntil([&] { return dialog->WaitingForGame(); }, 3000));
  ASSERT_TRUE(RunUntil([] { return !AutoPlayOn(); }, 65000));
  ASSERT_TRUE(RunUntil(
      [&] {
        return dialog->StatusText(kStateCell) == "Set display scaling to 100, 125, 150 or 200 %";
      },
      3000))
      << dialog->StatusText(kStateCell);
  EXPECT_EQ(PressesSoFar(), downs) << "clicked while the game did not show";
  EXPECT_EQ(browser->ZoomPercent(), 100) << "the zoom was reset for the new monitor";
}

TEST_F(MonitorsTest, PlaysAGameOnAMonitorLeftOfThePrimary) {
  UseMonitors({{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, 100, true},
               {{-1280, 0, 0, 1024}, {-1280, 30, 0, 1024}, 100, false}});
  EXPECT_EQ(desktop.ScreenOrigin(), (Point{-1280, 0}));
  StartOneGame({-1240, 40, -1240 + 848, 40 + 80 + 600});
  EXPECT_EQ(desktop.WorkArea(browser->Frame()), (Rect{-1280, 30, 0, 1024}));
  PlayToTheEnd();
  ExpectEveryClickOnThePage();
  EXPECT_EQ(browser->ZoomResetCount(), 1);
}

}  // namespace
}  // namespace morvane
