#include <gtest/gtest.h>

#include <algorithm>

#include "app/command_ids.h"
#include "app/status_texts.h"
#include "tests/app/app_fixture.h"

namespace morvane {
namespace {

using TimerCall = RecordingPlayerView::TimerCall;

bool AutoPlayOn() {
  return GlobalPlayFlags().autoPlay;
}

class PlayerDlgTest : public AppFixture {
 protected:
  void SetUp() override {
    SimWindowDesc button;
    button.className = "Button";
    button.title = "AutoPlay";
    button.rect = {1121, 233, 1218, 267};
    button.parent = view.dialogWindow;
    view.autoPlayButtonWindow = desktop.AddWindow(button);
  }

  void OpenAndSettle() {
    OpenBrowser();
    ASSERT_TRUE(StartAndSettle());
  }

  bool Called(const TimerCall& call) const {
    return std::find(view.calls.begin(), view.calls.end(), call) != view.calls.end();
  }
  bool Touched(uint32_t id) const {
    return std::any_of(view.calls.begin(), view.calls.end(),
                       [id](const TimerCall& call) { return call.id == id; });
  }
  const std::string& State() const { return dialog->StatusText(kStateCell); }
};

TEST_F(PlayerDlgTest, StateLineFollowsTheGameAndPausesForABugReport) {
  dialog->StartUp();
  EXPECT_EQ(dialog->StatusText(kGamesCell), "Games: 0");
  EXPECT_EQ(dialog->StatusText(kWinsCell), "Wins: 0");
  EXPECT_EQ(view.Interval(timer::kMonitor), 500u);
  EXPECT_EQ(view.Interval(timer::kElapsedEnable), 60000u);
  Run(600);
  EXPECT_EQ(State(), kGameNotFoundText);

  OpenBrowser();
  EXPECT_TRUE(RunUntil([&] { return State() == std::string(kMonitoringText); }, 30000));

  dialog->ToggleAutoPlay();
  ASSERT_TRUE(AutoPlayOn());
  EXPECT_TRUE(RunUntil([&] { return State() == std::string(kPlayingText); }, 3000));
  dialog->ToggleAutoPlay();
  EXPECT_TRUE(RunUntil([&] { return State() == std::string(kMonitoringText); }, 3000));

  // While the bug-report window is open the monitor tick neither reads nor writes the line (the
  // window's modal loop keeps the timers running).
  view.onBugReportWindow = [&](const std::string&) {
    CloseBrowser();
    Run(3000);
    EXPECT_EQ(State(), kMonitoringText);
    EXPECT_TRUE(view.IsArmed(timer::kMonitor));
  };
  ASSERT_TRUE(dialog->OnCommand(cmd::kSubmitBugReport));
  view.onBugReportWindow = nullptr;
  Run(1000);
  EXPECT_EQ(State(), kGameNotFoundText);
}

// A desktop that keeps browser windows out of reach (a Wayland session seen through X11), or that
// keeps Morvane from adjusting the browser: the state line says why the game is not found or still
// searched for, and still follows the game where one is reachable.
TEST_F(PlayerDlgTest, GameNotFoundSaysWhatTheDesktopKeepsOutOfReach) {
  const std::string limitation = "only browsers started for X11 can be reached";
  desktop.SetDesktopLimitation(limitation);
  dialog->StartUp();
  Run(600);
  EXPECT_EQ(State(), std::string(kGameNotFoundText) + " - " + limitation);
  OpenAndSettle();
  EXPECT_TRUE(RunUntil([&] { return State() == std::string(kMonitoringText); }, 30000));
  browser->ShowAnotherTab(true);
  const std::string searching = std::string(kSearchingAreaText) + " - " + limitation;
  EXPECT_TRUE(RunUntil([&] { return State() == searching; }, 3000)) << State();
}

// Another tab in the game's browser window: the status says the game area is being searched for
// (not "Monitoring game..." or "Playing..."), also while auto-play is on, and the game comes back
// with its tab.
TEST_F(PlayerDlgTest, AnotherTabInTheGameWindowIsNotReportedAsTheGame) {
  OpenAndSettle();
  EXPECT_TRUE(RunUntil([&] { return State() == std::string(kMonitoringText); }, 3000));
  browser->ShowAnotherTab(true);
  EXPECT_TRUE(RunUntil([&] { return State() == std::string(kSearchingAreaText); }, 3000))
      << State();
  Run(3000);
  EXPECT_EQ(State(), kSearchingAreaText);
  browser->ShowAnotherTab(false);
  EXPECT_TRUE(RunUntil([&] { return State() == std::string(kMonitoringText); }, 3000));

  dialog->ToggleAutoPlay();
  ASSERT_TRUE(AutoPlayOn());
  EXPECT_TRUE(RunUntil([&] { return State() == std::string(kPlayingText); }, 3000));
  const int downs = InjectedButtonDowns();
  browser->ShowAnotherTab(true);
  EXPECT_TRUE(RunUntil([&] { return State() != std::string(kPlayingText); }, 5000)) << State();
  Run(3000);
  EXPECT_NE(State(), kPlayingText);
  EXPECT_NE(State(), kMonitoringText);
  EXPECT_LE(InjectedButtonDowns(), downs + 1);  // at most the move under way when the tab changed
}

// Switching auto-play on lifts the cursor 25 pixels by placing it, not by an injected move.
TEST_F(PlayerDlgTest, AutoPlayLiftsTheCursorDirectly) {
  OpenAndSettle();
  desktop.UserMovePointer(1150, 250);
  desktop.ClearInjectedInput();
  dialog->ToggleAutoPlay();
  ASSERT_TRUE(AutoPlayOn());
  EXPECT_EQ(desktop.CursorPosition(), (Point{1150, 225}));
  ASSERT_FALSE(desktop.CursorPlacements().empty());
  EXPECT_EQ(desktop.CursorPlacements().back(), (Point{1150, 225}));
  EXPECT_TRUE(desktop.InjectedInput().empty());
}

TEST_F(PlayerDlgTest, AutoPlayWithoutAGameDoesNothing) {
  dialog->StartUp();
  dialog->ToggleAutoPlay();
  EXPECT_FALSE(AutoPlayOn());
  EXPECT_FALSE(Touched(timer::kPlay));
  dialog->PlayHint();
  dialog->ShowHint();
  EXPECT_FALSE(AutoPlayOn());
  EXPECT_FALSE(GlobalPlayFlags().singleMoveMode);
  EXPECT_FALSE(Touched(timer::kHintWait));
}

struct PlayTimeCase {
  int32_t playTime;
  uint32_t limitMs;     // 0: timer 106 not armed
  bool killsLimit;      // switching on kills timer 106
  bool playAgainAfter;  // AlwaysPlayAgain after switching on with it false
};

class AutoPlaySwitch : public PlayerDlgTest, public ::testing::WithParamInterface<PlayTimeCase> {};

TEST_P(AutoPlaySwitch, ArmsAndKillsItsTimers) {
  const PlayTimeCase c = GetParam();
  OpenAndSettle();
  ProgramSettings().PlayTime = c.playTime;
  ProgramSettings().AlwaysPlayAgain = false;
  desktop.UserMovePointer(700, 900);
  view.calls.clear();

  dialog->ToggleAutoPlay();
  ASSERT_TRUE(AutoPlayOn());
  EXPECT_EQ(Port().CursorPosition(), (Point{700, 875}));
  EXPECT_EQ(view.Interval(timer::kPlay), 500u);
  EXPECT_EQ(view.Interval(timer::kElapsed), 1000u);
  EXPECT_EQ(view.Interval(timer::kForeground), 500u);
  EXPECT_EQ(view.Interval(timer::kPlayTimeLimit), c.limitMs);
  EXPECT_EQ(Called({timer::kPlayTimeLimit, 0}), c.killsLimit);
  EXPECT_EQ(ProgramSettings().AlwaysPlayAgain, c.playAgainAfter);
  EXPECT_FALSE(dialog->IsButtonEnabled(kShowHintButton));
  EXPECT_FALSE(dialog->IsButtonEnabled(kPlayHintButton));
  EXPECT_EQ(desktop.ForegroundWindow(), browser->Frame());

  dialog->ToggleAutoPlay();
  EXPECT_FALSE(AutoPlayOn());
  for (const uint32_t id :
       {timer::kPlay, timer::kPlayTimeLimit, timer::kElapsed, timer::kForeground}) {
    EXPECT_FALSE(view.IsArmed(id)) << id;
  }
  EXPECT_TRUE(view.IsArmed(timer::kMonitor));
  EXPECT_TRUE(dialog->IsButtonEnabled(kPlayHintButton));
}

INSTANTIATE_TEST_SUITE_P(PlayTimes, AutoPlaySwitch,
                         ::testing::Values(PlayTimeCase{0, 3600000u, false, true},
                                           PlayTimeCase{5, 86400000u, false, true},
                                           PlayTimeCase{6, 0u, true, false},
                                           PlayTimeCase{7, 0u, false, false},
                                           PlayTimeCase{-1, 0u, false, true}));

TEST_F(PlayerDlgTest, ShowHintWaitsForTheSearchThenDrawsTheMove) {
  ProgramSettings().AlwaysHint = false;
  OpenAndSettle();
  EXPECT_EQ(dialog->Display().HintPoint(0), (Point{-1, -1}));
  dialog->ShowHint();
  ASSERT_TRUE(view.IsArmed(timer::kHintWait));
  EXPECT_EQ(view.Interval(timer::kHintWait), 20u);
  EXPECT_EQ(dialog->Display().HintPoint(0), (Point{-1, -1}));
  Run(100);
  EXPECT_FALSE(view.IsArmed(timer::kHintWait));
  const Point move = SharedBoard().movePoint.Load();
  ASSERT_GE(move.x, 0);
  EXPECT_GE(dialog->Display().HintPoint(0).x, 0);
  EXPECT_GE(dialog->Display().HintPoint(0).y, 0);
  // A hint never plays anything.
  EXPECT_EQ(InjectedButtonDowns(), 0);
}

TEST_F(PlayerDlgTest, HintsDoNothingWhileAutoPlayRuns) {
  OpenAndSettle();
  dialog->ToggleAutoPlay();
  view.calls.clear();
  dialog->ShowHint();
  dialog->PlayHint();
  EXPECT_FALSE(Touched(timer::kHintWait));
  EXPECT_FALSE(GlobalPlayFlags().singleMoveMode);
}

TEST_F(PlayerDlgTest, PlayHintPlaysExactlyOneMove) {
  OpenAndSettle();
  desktop.UserMovePointer(700, 900);
  const int downsBefore = InjectedButtonDowns();
  dialog->PlayHint();
  ASSERT_TRUE(AutoPlayOn());
  EXPECT_TRUE(GlobalPlayFlags().singleMoveMode);
  EXPECT_EQ(Port().CursorPosition(), (Point{700, 900}));
  EXPECT_TRUE(RunUntil([] { return !AutoPlayOn(); }, 20000));
  EXPECT_FALSE(GlobalPlayFlags().singleMoveMode);
  Run(5000);
  EXPECT_EQ(InjectedButtonDowns() - downsBefore, 1);
  EXPECT_FALSE(view.IsArmed(timer::kPlay));
  EXPECT_TRUE(dialog->Ready());
}

TEST_F(PlayerDlgTest, SwitchedOffWhileWaitingForTheEngine) {
  ProgramSettings().AlwaysHint = false;  // no search before the play step's own
  OpenAndSettle();
  view.holdEngine = true;
  dialog->ToggleAutoPlay();
  Run(600);
  ASSERT_FALSE(dialog->Ready());
  ASSERT_TRUE(view.IsArmed(timer::kPlayWait));
  EXPECT_EQ(view.Interval(timer::kPlayWait), 20u);
  dialog->ToggleAutoPlay();
  const int downs = InjectedButtonDowns();
  view.calls.clear();
  dialog->ShowHint();
  dialog->PlayHint();
  EXPECT_FALSE(AutoPlayOn());
  EXPECT_FALSE(Touched(timer::kHintWait));
  Run(200);
  EXPECT_TRUE(view.IsArmed(timer::kPlayWait)) << "keeps polling";
  EXPECT_FALSE(dialog->Ready());
  view.holdEngine = false;
  Run(100);
  EXPECT_FALSE(view.IsArmed(timer::kPlayWait));
  EXPECT_TRUE(dialog->Ready());
  EXPECT_FALSE(view.IsArmed(timer::kPlay));
  EXPECT_EQ(InjectedButtonDowns(), downs);
}

// Without ResumeAutoPlay, as before it existed (with it, resume_auto_play_test.cpp).
TEST_F(PlayerDlgTest, ClosedGameWindowStopsAutoPlay) {
  ProgramSettings().ResumeAutoPlay = false;
  OpenAndSettle();
  dialog->ToggleAutoPlay();
  Run(1500);
  ASSERT_TRUE(AutoPlayOn());
  CloseBrowser();
  EXPECT_TRUE(RunUntil([] { return !AutoPlayOn(); }, 4000));
  EXPECT_FALSE(view.IsArmed(timer::kPlay));
  EXPECT_FALSE(view.IsArmed(timer::kForeground));
}

struct HoldCase {
  const char* name;
  Point at;            // where the button is held
  int32_t stepPixels;  // moved right by this much every second while held
  bool stops;
};

class ActivityWatch : public PlayerDlgTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ActivityWatch, HoldingTheButtonStillStopsAutoPlay) {
  const HoldCase c = GetParam();
  OpenAndSettle();
  dialog->ToggleAutoPlay();
  Run(700);
  desktop.UserMovePointer(c.at.x, c.at.y);
  desktop.UserButton(MouseButton::kLeft, true);
  Point at = c.at;
  for (int second = 0; second < 2; ++second) {
    Run(1000);
    at.x += c.stepPixels;
    desktop.UserMovePointer(at.x, at.y);
  }
  EXPECT_TRUE(AutoPlayOn()) << "stopped before 3 s";
  for (int second = 0; second < 5; ++second) {
    Run(1000);
    at.x += c.stepPixels;
    desktop.UserMovePointer(at.x, at.y);
  }
  EXPECT_EQ(!AutoPlayOn(), c.stops);
  desktop.UserButton(MouseButton::kLeft, false);
}

INSTANTIATE_TEST_SUITE_P(Holds, ActivityWatch,
                         ::testing::Values(HoldCase{"Still", {950, 950}, 0, true},
                                           HoldCase{"SmallMoves", {950, 950}, 3, true},
                                           HoldCase{"MovingAway", {900, 950}, 20, false},
                                           HoldCase{"OnTheAutoPlayButton", {1150, 250}, 0, false}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(PlayerDlgTest, ForegroundComesBackAfterTheGrace) {
  OpenAndSettle();
  dialog->ToggleAutoPlay();
  Run(1000);
  ASSERT_EQ(desktop.ForegroundWindow(), browser->Frame());
  desktop.SetForegroundWindow(view.dialogWindow);
  Run(2400);
  EXPECT_EQ(desktop.ForegroundWindow(), view.dialogWindow) << "brought back within the grace";
  EXPECT_TRUE(RunUntil([&] { return desktop.ForegroundWindow() == browser->Frame(); }, 1500));
  // One grace used up: the next loss is corrected at the following check.
  Run(1000);
  desktop.SetForegroundWindow(view.dialogWindow);
  EXPECT_TRUE(RunUntil([&] { return desktop.ForegroundWindow() == browser->Frame(); }, 4000));
}

TEST_F(PlayerDlgTest, ElapsedTimeShownOnlyAfterTheFirstMinute) {
  OpenAndSettle();
  dialog->ToggleAutoPlay();
  wallSeconds += 30;
  dialog->OnTimer(timer::kElapsed);
  EXPECT_EQ(dialog->StatusText(kElapsedCell), "");
  dialog->OnTimer(timer::kElapsedEnable);
  EXPECT_TRUE(dialog->ShowElapsed());
  EXPECT_FALSE(view.IsArmed(timer::kElapsedEnable));
  wallSeconds += 24 * 3600 + 5 - 30;
  dialog->OnTimer(timer::kElapsed);
  EXPECT_EQ(dialog->StatusText(kElapsedCell), "24:00:05");  // hours go on past a day
  dialog->ToggleAutoPlay();
  wallSeconds += 10;
  EXPECT_EQ(dialog->StatusText(kElapsedCell), "24:00:05");
}

TEST_F(PlayerDlgTest, PlayTimeLimitEndsPlayAgainUntilSwitchedOff) {
  OpenAndSettle();
  ProgramSettings().PlayTime = 0;
  dialog->ToggleAutoPlay();
  ASSERT_TRUE(view.IsArmed(timer::kPlayTimeLimit));
  dialog->OnTimer(timer::kPlayTimeLimit);
  EXPECT_FALSE(view.IsArmed(timer::kPlayTimeLimit));
  EXPECT_FALSE(ProgramSettings().AlwaysPlayAgain);
  dialog->ToggleAutoPlay();
  EXPECT_TRUE(ProgramSettings().AlwaysPlayAgain);
}

TEST_F(PlayerDlgTest, CollapseAndExpandReturnEverythingToItsPlace) {
  dialog->SetExpanded(true);
  view.buttonRects = {{kShowHintButton, {10, 233, 107, 267}},
                      {kPlayHintButton, {10, 268, 107, 302}},
                      {kAutoPlayButton, {121, 233, 218, 267}},
                      {kCollapseButton, {121, 268, 218, 302}}};
  const auto rectsBefore = view.buttonRects;
  const Rect windowBefore = view.windowRect;

  dialog->ToggleCollapse();
  EXPECT_FALSE(dialog->IsExpanded());
  EXPECT_FALSE(view.boardDisplayShown);
  EXPECT_EQ(view.buttonRects[kAutoPlayButton], (Rect{121, 1, 218, 35}));
  EXPECT_EQ(view.windowRect.bottom, windowBefore.bottom - 232);
  EXPECT_EQ(view.captions[kCollapseButton], "Expand");
  EXPECT_FALSE(dialog->IsButtonEnabled(kShowHintButton));

  GlobalPlayFlags().autoPlay = true;
  dialog->ToggleCollapse();
  EXPECT_TRUE(dialog->IsExpanded());
  EXPECT_TRUE(view.boardDisplayShown);
  EXPECT_EQ(view.buttonRects, rectsBefore);
  EXPECT_EQ(view.windowRect, windowBefore);
  EXPECT_EQ(view.captions[kCollapseButton], "Collapse");
  EXPECT_FALSE(dialog->IsButtonEnabled(kShowHintButton)) << "auto-play runs";

  GlobalPlayFlags().autoPlay = false;
  dialog->ToggleCollapse();
  dialog->ToggleCollapse();
  EXPECT_TRUE(dialog->IsButtonEnabled(kShowHintButton));
}

TEST_F(PlayerDlgTest, BugReportNamesTheScreenWhileItIsMade) {
  std::string duringReport;
  WindowHandle reportedWindow = 12345;
  const auto send = [&](WindowHandle gameWindow) {
    duringReport = dialog->StatusText(kScreenCell);
    reportedWindow = gameWindow;
  };
  dialog->SubmitBugReport(send);
  EXPECT_EQ(duringReport, "") << "no screen identified yet";
  EXPECT_EQ(reportedWindow, kNoWindow);
  EXPECT_EQ(dialog->StatusText(kScreenCell), " ");

  OpenAndSettle();
  const Point origin = dialog->Screen().GetOrigin();
  dialog->SubmitBugReport(send);
  EXPECT_EQ(duringReport, ScreenText(GlobalLocateState().screenId, origin.x, origin.y));
  EXPECT_NE(GlobalLocateState().screenId, kScreenNone);
  EXPECT_EQ(reportedWindow, dialog->Screen().window);
  EXPECT_NE(reportedWindow, kNoWindow);
  EXPECT_EQ(dialog->StatusText(kScreenCell), " ");
}

TEST_F(PlayerDlgTest, MinimizeGoesToTheTrayOnlyWhenAsked) {
  dialog->OnMinimize();
  Run(500);
  EXPECT_EQ(view.trayHides, 0);
  ProgramSettings().MinimizeToTray = true;
  dialog->OnMinimize();
  EXPECT_EQ(view.Interval(timer::kTrayHide), 100u);
  Run(500);
  EXPECT_EQ(view.trayHides, 1);
  EXPECT_FALSE(view.IsArmed(timer::kTrayHide));
}

}  // namespace
}  // namespace morvane
