// Auto-play and a desktop that changes under it, on the simulated desktop in virtual time: the
// game window minimised, covered, closed and opened again, gone for good; with ResumeAutoPlay the
// dialog waits for the game (clicking nothing, its playing time paused) and plays on, and without
// it auto-play stops as soon as the game is lost.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/status_texts.h"
#include "platform/sim/sim_desktop_windows.h"
#include "practice/session.h"
#include "tests/app/app_fixture.h"

namespace morvane {
namespace {

bool AutoPlayOn() {
  return GlobalPlayFlags().autoPlay;
}

enum class Fault { kMinimised, kCovered, kClosedAndOpened };

class ResumeAutoPlayTest : public AppFixture {
 protected:
  // Auto-play on, some moves made, the elapsed time shown.
  void StartPlaying() {
    ProgramSettings().PlaySpeed = 1;
    OpenBrowser(5);
    ASSERT_TRUE(StartAndSettle());
    dialog->OnTimer(timer::kElapsedEnable);
    dialog->ToggleAutoPlay();
    ASSERT_TRUE(AutoPlayOn());
    const int downs = InjectedButtonDowns();
    ASSERT_TRUE(RunUntil([&] { return InjectedButtonDowns() >= downs + 3; }, 60000));
    wallSeconds += 5;
    Run(1500);
  }
  void Minimise(bool minimised) { desktop.SetWindowMinimized(browser->Frame(), minimised); }
};

class ResumeAfterFaultTest : public ResumeAutoPlayTest,
                             public ::testing::WithParamInterface<Fault> {};

TEST_P(ResumeAfterFaultTest, WaitsClickingNothingAndPlaysOnWhenTheGameIsBack) {
  WindowHandle cover = kNoWindow;
  uint64_t awayMs = 10000;
  std::function<void()> hide, show;
  switch (GetParam()) {
    case Fault::kMinimised:
      awayMs = 2000;
      hide = [&] { Minimise(true); };
      show = [&] { Minimise(false); };
      break;
    case Fault::kCovered:
      hide = [&] {
        Rect r;
        desktop.GetWindowRect(browser->Frame(), r);
        // Always on top, so that the dialog's foreground keeper cannot bring the game over it.
        cover = AddApplicationWindow(desktop, r, "Editor");
        desktop.FindWindow(cover)->topmost = true;
        desktop.RaiseWindow(cover);
      };
      show = [&] { desktop.RemoveWindow(cover); };
      break;
    case Fault::kClosedAndOpened:
      hide = [&] { CloseBrowser(); };
      show = [&] { OpenBrowser(9); };
      break;
  }
  StartPlaying();
  const std::string elapsedBefore = dialog->StatusText(kElapsedCell);
  hide();
  const int downs = InjectedButtonDowns();
  Run(1500);
  EXPECT_TRUE(AutoPlayOn());
  EXPECT_TRUE(dialog->WaitingForGame());
  EXPECT_EQ(dialog->StatusText(kStateCell), kWaitingForGameText);
  EXPECT_TRUE(dialog->Display().ShownBoardText().empty()) << "the board panel was not cleared";
  wallSeconds += static_cast<int64_t>(awayMs / 1000);
  Run(awayMs);
  EXPECT_EQ(InjectedButtonDowns(), downs) << "clicked while the game was out of sight";
  EXPECT_EQ(dialog->StatusText(kElapsedCell), elapsedBefore) << "elapsed time not paused";
  show();
  ASSERT_TRUE(RunUntil([&] { return InjectedButtonDowns() >= downs + 2; }, 60000))
      << "no play after the game came back: " << dialog->StatusText(kStateCell);
  EXPECT_TRUE(AutoPlayOn());
  EXPECT_FALSE(dialog->WaitingForGame());
  EXPECT_NE(dialog->StatusText(kStateCell), kWaitingForGameText);
  wallSeconds += 2;
  Run(1200);
  // 5 s before the fault, the time away left out, 2 s after it.
  EXPECT_EQ(dialog->StatusText(kElapsedCell), ElapsedText(5 + 2));
}

INSTANTIATE_TEST_SUITE_P(Faults, ResumeAfterFaultTest,
                         ::testing::Values(Fault::kMinimised, Fault::kCovered,
                                           Fault::kClosedAndOpened));

TEST_F(ResumeAutoPlayTest, StopsAfterSixtySecondsWithoutTheGame) {
  StartPlaying();
  CloseBrowser();
  Run(59000);
  EXPECT_TRUE(AutoPlayOn());
  EXPECT_EQ(dialog->StatusText(kStateCell), kWaitingForGameText);
  Run(3000);
  EXPECT_FALSE(AutoPlayOn());
  EXPECT_FALSE(dialog->WaitingForGame());
  EXPECT_EQ(dialog->StatusText(kStateCell), kGameNotFoundText);
  // Once it is back, the game is monitored again, and nothing is played without AutoPlay.
  OpenBrowser(9);
  const int downs = InjectedButtonDowns();
  ASSERT_TRUE(RunUntil([&] { return dialog->StatusText(kStateCell) == kMonitoringText; }, 30000));
  EXPECT_EQ(InjectedButtonDowns(), downs);
}

TEST_F(ResumeAutoPlayTest, WithoutTheSettingAutoPlayStopsWhenTheGameIsLost) {
  ProgramSettings().ResumeAutoPlay = false;
  StartPlaying();
  Minimise(true);
  ASSERT_TRUE(RunUntil([] { return !AutoPlayOn(); }, 1500));
  EXPECT_FALSE(dialog->WaitingForGame());
  Minimise(false);
  Run(5000);
  EXPECT_FALSE(AutoPlayOn()) << "auto-play came back by itself";
  EXPECT_EQ(dialog->StatusText(kStateCell), kMonitoringText);
}

// The foreground keeper gives the game window its whole grace each time it loses the front: a
// cover that hid the game earlier (the keeper waiting for it to come back) must not make it take
// the front back at once later, when the user activates another window or minimises the browser.
// Covers of several lengths, so that one ends at each point of the keeper's cycle.
TEST_F(ResumeAutoPlayTest, TheForegroundKeeperWaitsItsGraceAfterACover) {
  StartPlaying();
  for (const uint64_t coverMs : {8000, 9000, 10000, 11000}) {
    SCOPED_TRACE("covered for " + std::to_string(coverMs) + " ms");
    Rect r;
    desktop.GetWindowRect(browser->Frame(), r);
    const WindowHandle cover = AddApplicationWindow(desktop, r, "Editor");
    desktop.FindWindow(cover)->topmost = true;
    desktop.RaiseWindow(cover);
    ASSERT_TRUE(RunUntil([&] { return dialog->WaitingForGame(); }, 1500));
    Run(coverMs);
    desktop.RemoveWindow(cover);
    ASSERT_TRUE(RunUntil([&] { return !dialog->WaitingForGame(); }, 5000));
    Run(1000);
    // Another window, beside the game, comes to the front.
    const WindowHandle other =
        AddApplicationWindow(desktop, {r.right + 10, r.top, r.right + 200, r.top + 150}, "Notes");
    desktop.RaiseWindow(other);
    ASSERT_EQ(desktop.ForegroundWindow(), other);
    Run(2000);
    EXPECT_EQ(desktop.ForegroundWindow(), other) << "the front taken back before the grace";
    Run(2000);
    EXPECT_EQ(desktop.ForegroundWindow(), browser->Frame()) << "the front not taken back";
    desktop.RemoveWindow(other);
    EXPECT_TRUE(AutoPlayOn());
  }
}

// However the monitor tick and the play step fall around the moment the game goes out of sight,
// the state line says that auto-play waits for it, never that the game is not found.
TEST_F(ResumeAutoPlayTest, AGameLostDuringAutoPlayIsNeverSaidNotFound) {
  StartPlaying();
  constexpr uint32_t kFaultTimer = 9001;
  for (uint32_t offsetMs = 50; offsetMs <= 1500; offsetMs += 50) {
    SCOPED_TRACE("minimised " + std::to_string(offsetMs) + " ms later");
    // From a timer: the fault may come in the middle of a move, while the move's waits let the
    // other timers run.
    desktop.ArmTimer(kFaultTimer, offsetMs, [&] {
      desktop.KillTimer(kFaultTimer);
      Minimise(true);
    });
    ASSERT_TRUE(RunUntil([&] { return desktop.IsWindowMinimized(browser->Frame()); }, 5000));
    for (int step = 0; step < 15; ++step) {
      Run(100);
      ASSERT_NE(dialog->StatusText(kStateCell), kGameNotFoundText);
    }
    EXPECT_EQ(dialog->StatusText(kStateCell), kWaitingForGameText);
    Minimise(false);
    ASSERT_TRUE(RunUntil([&] { return !dialog->WaitingForGame(); }, 5000));
    EXPECT_TRUE(AutoPlayOn());
  }
}

}  // namespace
}  // namespace morvane
