// Auto-play left alone on a desktop that locks, drops input and pops windows up, on the simulated
// desktop in virtual time: one table of what the desktop does and what Morvane must do, pop-ups at
// random moments over whole games, and the keep-awake hold held exactly while auto-play runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/status_texts.h"
#include "platform/sim/sim_desktop_windows.h"
#include "practice/session.h"
#include "settings/program_options.h"
#include "tests/app/app_fixture.h"
#include "tests/common/scratch_folder.h"

namespace morvane {
namespace {

using testing_support::ScratchFolder;

bool AutoPlayOn() {
  return GlobalPlayFlags().autoPlay;
}

// What the desktop does to the game, and for how long (0: for good).
// kDropsInputUnderPopUps: input dropped while windows keep popping up over the board, so that
// reads keep changing and moves are made on boards read under them.
enum class Desktop { kLocks, kLocksListed, kCaptureFails, kDropsInput, kDropsInputUnderPopUps };
// What Morvane must do about it.
enum class Must {
  kWaitThenPlayOn,  // click nothing, say it waits for the desktop, time paused; then play on
  kAsItAlwaysDid,   // without ResumeAutoPlay: no wait said, nothing clicked into the lock
  kStopSayingWhy,   // stop auto-play with the no-effect status within 12 presses and 60 s
  kPlayOn,          // go on playing as if nothing happened
};

struct Row {
  const char* name;
  Desktop does;
  uint64_t forMs;
  bool resumeAutoPlay;
  Must must;
};

const Row kRows[] = {
    {"LockedForTenMinutes", Desktop::kLocks, 600000, true, Must::kWaitThenPlayOn},
    {"LockedByAWindowTheQueriesList", Desktop::kLocksListed, 600000, true, Must::kWaitThenPlayOn},
    {"CaptureFailsForTenMinutes", Desktop::kCaptureFails, 600000, true, Must::kWaitThenPlayOn},
    {"LockedWithoutResume", Desktop::kLocks, 600000, false, Must::kAsItAlwaysDid},
    {"InputDropped", Desktop::kDropsInput, 0, true, Must::kStopSayingWhy},
    {"InputDroppedWithoutResume", Desktop::kDropsInput, 0, false, Must::kStopSayingWhy},
    {"InputDroppedUnderPopUps", Desktop::kDropsInputUnderPopUps, 0, true, Must::kStopSayingWhy},
    {"InputDroppedUnderPopUpsWithoutResume", Desktop::kDropsInputUnderPopUps, 0, false,
     Must::kStopSayingWhy},
    {"InputDroppedForThreeSeconds", Desktop::kDropsInput, 3000, true, Must::kPlayOn},
    {"InputDroppedForTenSeconds", Desktop::kDropsInput, 10000, true, Must::kPlayOn},
};

class UnattendedPlayTest : public AppFixture {
 protected:
  // Auto-play on, some moves made, the elapsed time shown.
  void StartPlaying(uint64_t seed = 5) {
    ProgramSettings().PlaySpeed = 1;
    OpenBrowser(seed);
    ASSERT_TRUE(StartAndSettle());
    dialog->OnTimer(timer::kElapsedEnable);
    dialog->ToggleAutoPlay();
    ASSERT_TRUE(AutoPlayOn());
    const int downs = InjectedButtonDowns();
    ASSERT_TRUE(RunChecked([&] { return InjectedButtonDowns() >= downs + 3; }, 60000));
    wallSeconds += 5;
    RunChecked([] { return false; }, 1500);
  }
  // RunUntil, checking after every slice that the desktop is held awake exactly while auto-play
  // runs.
  template <typename Done>
  bool RunChecked(Done done, uint64_t maxMs) {
    return RunUntil(
        [&] {
          const PlayFlags& flags = GlobalPlayFlags();
          if (desktop.AwakeHeld() != (flags.autoPlay && !flags.singleMoveMode)) ++holdMismatches;
          return done();
        },
        maxMs);
  }
  uint64_t Now() const { return desktop.Clock().Elapsed(); }
  // A fingerprint of the game behind the page: it changes with every move that takes effect.
  std::string GameState() const {
    const practice::Session& session = browser->CurrentSession();
    std::string state = std::to_string(session.GamesPlayed()) + "/" +
                        std::to_string(static_cast<int>(session.CurrentScreen())) + "/" +
                        std::to_string(session.CurrentGame().StockLeft());
    for (int pile = 0; pile < 4; ++pile) {
      state += "/" + std::to_string(session.CurrentGame().PileAt(pile).size());
    }
    return state;
  }
  void DropInput(bool dropped) {
    desktop.FindWindow(browser->Frame())->refusesInjectedInput = dropped;
  }

  // From now until StopPopUps, a window pops up over a random part of the board every half second
  // to four seconds, for a third of a second to three seconds, without taking the focus.
  void KeepPoppingUp() {
    popUpsOn = true;
    desktop.Clock().At(Now() + Between(500, 4000), [this] {
      if (!popUpsOn) return;
      Rect page;
      desktop.GetWindowRect(browser->PageWindow(), page);
      const int32_t width = static_cast<int32_t>(Between(20, 300));
      const int32_t height = static_cast<int32_t>(Between(20, 200));
      const int32_t left =
          page.left + static_cast<int32_t>(Between(0, std::min(848, page.Width()) - width));
      const int32_t top =
          page.top + static_cast<int32_t>(Between(0, std::min(600, page.Height()) - height));
      const WindowHandle focus = desktop.ForegroundWindow();
      const WindowHandle popUp =
          AddPopUp(desktop, {left, top, left + width, top + height}, popUpCounter);
      if (focus != kNoWindow) desktop.SetForegroundWindow(focus);
      desktop.Clock().At(Now() + Between(300, 3000),
                         [this, popUp] { desktop.RemoveWindow(popUp); });
      KeepPoppingUp();
    });
  }
  void StopPopUps() { popUpsOn = false; }
  uint64_t Between(int64_t low, int64_t high) {
    return static_cast<uint64_t>(std::uniform_int_distribution<int64_t>(low, high)(random));
  }

  int holdMismatches = 0;
  bool popUpsOn = false;
  std::mt19937 random{41};
  std::shared_ptr<SimButtonCountingContent> popUpCounter =
      std::make_shared<SimButtonCountingContent>(MakeColor(250, 240, 200));
};

class UnattendedDesktopTable : public UnattendedPlayTest,
                               public ::testing::WithParamInterface<Row> {};

TEST_P(UnattendedDesktopTable, DoesWhatTheRowSays) {
  const Row& row = GetParam();
  ProgramSettings().ResumeAutoPlay = row.resumeAutoPlay;
  StartPlaying();
  const std::string elapsedBefore = dialog->StatusText(kElapsedCell);
  const int downsBefore = InjectedButtonDowns();
  const uint64_t start = Now();
  WindowHandle lock = kNoWindow;
  switch (row.does) {
    case Desktop::kLocks:
      lock = AddLockScreen(desktop);
      break;
    case Desktop::kLocksListed:
      lock = AddLockScreen(desktop, true);
      break;
    case Desktop::kCaptureFails:
      desktop.SetCaptureFails(true);
      break;
    case Desktop::kDropsInput:
      DropInput(true);
      break;
    case Desktop::kDropsInputUnderPopUps:
      DropInput(true);
      KeepPoppingUp();
      break;
  }
  auto restore = [&] {
    if (lock != kNoWindow) desktop.RemoveWindow(lock);
    desktop.SetCaptureFails(false);
    DropInput(false);
    StopPopUps();
  };

  switch (row.must) {
    case Must::kWaitThenPlayOn: {
      ASSERT_TRUE(RunChecked([&] { return dialog->WaitingForDesktop(); }, 2000))
          << dialog->StatusText(kStateCell);
      EXPECT_EQ(dialog->StatusText(kStateCell), kWaitingForDesktopText);
      const int downs = InjectedButtonDowns();
      wallSeconds += static_cast<int64_t>(row.forMs / 1000);
      RunChecked([] { return false; }, row.forMs);
      EXPECT_TRUE(AutoPlayOn()) << "a locked desktop is no lost game";
      EXPECT_EQ(dialog->StatusText(kStateCell), kWaitingForDesktopText);
      EXPECT_EQ(InjectedButtonDowns(), downs) << "clicked while the desktop was away";
      EXPECT_EQ(dialog->StatusText(kElapsedCell), elapsedBefore) << "elapsed time not paused";
      EXPECT_TRUE(desktop.AwakeHeld());
      restore();
      const std::string state = GameState();
      ASSERT_TRUE(RunChecked([&] { return GameState() != state; }, 60000))
          << "no play after the desktop came back: " << dialog->StatusText(kStateCell);
      EXPECT_TRUE(AutoPlayOn());
      EXPECT_FALSE(dialog->WaitingForGame());
      wallSeconds += 2;
      RunChecked([] { return false; }, 1200);
      EXPECT_EQ(dialog->StatusText(kElapsedCell), ElapsedText(5 + 2));
      break;
    }
    case Must::kAsItAlwaysDid: {
      const int downs = InjectedButtonDowns();
      ASSERT_FALSE(RunChecked(
          [&] {
            return dialog->WaitingForGame() ||
                   dialog->StatusText(kStateCell) == kWaitingForDesktopText;
          },
          row.forMs));
      EXPECT_EQ(InjectedButtonDowns(), downs);
      restore();
      break;
    }
    case Must::kStopSayingWhy: {
      const std::string state = GameState();
      ASSERT_TRUE(RunChecked([] { return !AutoPlayOn(); }, 120000))
          << "still playing into a page that takes no input";
      EXPECT_LE(Now() - start, 60000u);
      EXPECT_LE(InjectedButtonDowns() - downsBefore, 12);
      EXPECT_GE(InjectedButtonDowns() - downsBefore, 2) << "given up without trying again";
      EXPECT_EQ(GameState(), state);
      EXPECT_EQ(dialog->StatusText(kStateCell), kMovesNoEffectText);
      EXPECT_EQ(popUpCounter->buttonEvents, 0);
      // The reason stays on the state line, and nothing more is pressed, until AutoPlay again.
      const int downs = InjectedButtonDowns();
      RunChecked([] { return false; }, 10000);
      EXPECT_EQ(dialog->StatusText(kStateCell), kMovesNoEffectText);
      EXPECT_EQ(InjectedButtonDowns(), downs);
      restore();
      dialog->ToggleAutoPlay();
      ASSERT_TRUE(AutoPlayOn());
      ASSERT_TRUE(RunChecked([&] { return GameState() != state; }, 60000));
      EXPECT_EQ(dialog->StatusText(kStateCell), kPlayingText);
      break;
    }
    case Must::kPlayOn: {
      const std::string state = GameState();
      RunChecked([] { return false; }, row.forMs);
      restore();
      ASSERT_TRUE(RunChecked([&] { return GameState() != state; }, 60000))
          << "no play after input came back: " << dialog->StatusText(kStateCell);
      RunChecked([] { return false; }, 20000);
      EXPECT_TRUE(AutoPlayOn());
      EXPECT_NE(dialog->StatusText(kStateCell), kMovesNoEffectText);
      break;
    }
  }
  EXPECT_EQ(holdMismatches, 0) << "the desktop held awake while auto-play was off, or not held "
                                  "while it ran";
}

INSTANTIATE_TEST_SUITE_P(Rows, UnattendedDesktopTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

// Windows pop up over the game at random moments, for random short times, over whole games: at
// any moment of the desktop, and at random moments of Morvane's moves over the very points a move
// presses or releases (before the press, during a drag, between the two clicks of a move). Some
// take the focus, some do not; the pressed window keeps no hold on the mouse, so a release lands on
// whatever lies under the pointer. None receives a press or a release, and the games go on.
TEST_F(UnattendedPlayTest, PopUpsAtRandomMomentsReceiveNoButtonEvent) {
  desktop.SetPressCapture(false);
  StartPlaying(3);
  Rect page;
  ASSERT_TRUE(desktop.GetWindowRect(browser->PageWindow(), page));
  auto counter = std::make_shared<SimButtonCountingContent>(MakeColor(250, 240, 200));
  std::mt19937 random(29);
  auto between = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  int popUps = 0;
  auto popUpAt = [&](uint64_t at, const Rect& rect, uint64_t shownMs) {
    const bool takesFocus = between(0, 1) == 1;
    desktop.Clock().At(at, [this, counter, rect, shownMs, takesFocus] {
      const WindowHandle focus = desktop.ForegroundWindow();
      const WindowHandle popUp = AddPopUp(desktop, rect, counter);
      if (!takesFocus && focus != kNoWindow) desktop.SetForegroundWindow(focus);
      desktop.Clock().At(desktop.Clock().Elapsed() + shownMs,
                         [this, popUp] { desktop.RemoveWindow(popUp); });
    });
    ++popUps;
  };
  // Anywhere over the page, at any moment.
  const uint64_t end = Now() + 40 * 60 * 1000;
  for (uint64_t at = Now() + static_cast<uint64_t>(between(1000, 15000)); at < end;
       at += static_cast<uint64_t>(between(1000, 15000))) {
    const int32_t width = between(20, 300);
    const int32_t height = between(20, 200);
    const int32_t left = between(page.left, std::min(page.left + 848, page.right) - width);
    const int32_t top = between(page.top, std::min(page.top + 600, page.bottom) - height);
    popUpAt(at, {left, top, left + width, top + height}, static_cast<uint64_t>(between(5, 2500)));
  }
  // Over a point of the move being played, at a random moment of it.
  CPlayerDlg::Observer observer;
  observer.played = [&](const MoveList& list) {
    if (list.empty() || between(0, 2) == 0) return;
    Rect frame;
    desktop.GetWindowRect(browser->Frame(), frame);
    std::vector<Point> points;
    for (const int32_t code : list) {
      if (code == 13) {
        points.push_back(SharedBoard().movePoint.Load());
        points.push_back(SharedBoard().targetPoint.Load());
      } else if (code >= 0 && code < GameScreen::kRegionCount) {
        points.push_back(dialog->Screen().regions[code].Centre());
      }
    }
    std::erase_if(points, [](Point p) { return p.x <= 0 || p.y <= 0; });
    if (points.empty()) return;
    const Point p = points[static_cast<std::size_t>(between(0, int32_t(points.size()) - 1))];
    const int32_t x = frame.left + p.x + between(-20, 20);
    const int32_t y = frame.top + p.y + between(-20, 20);
    const int32_t half = between(15, 80);
    popUpAt(Now() + static_cast<uint64_t>(between(0, 700)),
            {x - half, y - half, x + half, y + half}, static_cast<uint64_t>(between(5, 1500)));
  };
  dialog->SetObserver(observer);

  const practice::Session& session = browser->CurrentSession();
  ASSERT_TRUE(RunChecked([&] { return session.GamesPlayed() >= 2; }, end - Now()))
      << "games " << session.GamesPlayed() << ", state " << dialog->StatusText(kStateCell);
  // The game just ended is counted once its end-of-game screen is read.
  RunChecked([&] { return dialog->Stats().Games() >= 2; }, 30000);
  EXPECT_EQ(counter->buttonEvents, 0) << "over " << popUps << " pop-ups";
  EXPECT_TRUE(AutoPlayOn()) << dialog->StatusText(kStateCell);
  EXPECT_EQ(dialog->Stats().Games(), session.GamesPlayed());
  EXPECT_EQ(holdMismatches, 0);
  dialog->SetObserver({});
}

// The hold follows auto-play through every way it starts and stops, and never outlives it.
TEST_F(UnattendedPlayTest, TheDesktopIsHeldAwakeExactlyWhileAutoPlayRuns) {
  OpenBrowser(5);
  ASSERT_TRUE(StartAndSettle());
  EXPECT_FALSE(desktop.AwakeHeld());
  dialog->ToggleAutoPlay();
  EXPECT_TRUE(desktop.AwakeHeld());
  ASSERT_EQ(desktop.AwakeRecords().size(), 1u);
  EXPECT_FALSE(desktop.AwakeRecords()[0].reason.empty());
  RunChecked([] { return false; }, 5000);
  dialog->ToggleAutoPlay();
  EXPECT_FALSE(desktop.AwakeHeld());

  // Play Hint plays one move: no hold for it.
  dialog->PlayHint();
  RunChecked([] { return !AutoPlayOn(); }, 10000);
  EXPECT_EQ(desktop.AwakeRecords().size(), 2u);

  // The options switched to KeepAwake 0 while auto-play runs give the hold back; 1 takes it again.
  ScratchFolder folder;
  desktop.SetExecutablePath(folder.File("Morvane"));
  dialog->ToggleAutoPlay();
  EXPECT_TRUE(desktop.AwakeHeld());
  auto chooseKeepAwake = [&](bool keepAwake) {
    view.onOptionsDialog = [keepAwake] {
      CProgramOptions options(ProgramSettings());
      options.Initialize();
      options.SetKeepAwake(keepAwake);
      return options.Ok(CConfig());
    };
    EXPECT_TRUE(dialog->OnCommand(cmd::kProgramOptions));
  };
  chooseKeepAwake(false);
  EXPECT_FALSE(ProgramSettings().KeepAwake);
  EXPECT_TRUE(AutoPlayOn());
  EXPECT_FALSE(desktop.AwakeHeld());
  RunChecked([] { return false; }, 2000);
  EXPECT_FALSE(desktop.AwakeHeld()) << "KeepAwake 0 holds nothing";
  holdMismatches = 0;  // on purpose: auto-play runs without the hold
  chooseKeepAwake(true);
  EXPECT_TRUE(desktop.AwakeHeld());
  RunChecked([] { return false; }, 2000);

  // Closing the dialog gives it back.
  dialog->OnClose();
  EXPECT_FALSE(desktop.AwakeHeld());
  EXPECT_EQ(holdMismatches, 0);
}

// A desktop that offers no way to stay awake: auto-play runs all the same, and nothing is given
// back that was never taken.
TEST_F(UnattendedPlayTest, AutoPlayRunsWhereTheDesktopCannotBeHeldAwake) {
  desktop.SetAwakeOffered(false);
  OpenBrowser(5);
  ASSERT_TRUE(StartAndSettle());
  dialog->ToggleAutoPlay();
  EXPECT_TRUE(AutoPlayOn());
  EXPECT_FALSE(dialog->HoldingAwake());
  const int downs = InjectedButtonDowns();
  Run(5000);
  EXPECT_GT(InjectedButtonDowns(), downs);
  dialog->ToggleAutoPlay();
  dialog.reset();
  EXPECT_TRUE(desktop.AwakeRecords().empty());
}

// The dialog destroyed while auto-play runs (the program ends) leaves nothing held.
TEST_F(UnattendedPlayTest, NoHoldOutlivesTheDialog) {
  OpenBrowser(5);
  ASSERT_TRUE(StartAndSettle());
  dialog->ToggleAutoPlay();
  ASSERT_TRUE(desktop.AwakeHeld());
  dialog.reset();
  EXPECT_FALSE(desktop.AwakeHeld());
}

}  // namespace
}  // namespace morvane
