// Whole games played by auto-play on the simulated desktop, in virtual time.
#include <gtest/gtest.h>

#include "app/status_texts.h"
#include "practice/session.h"
#include "tests/app/app_fixture.h"

namespace morvane {
namespace {

bool AutoPlayOn() {
  return GlobalPlayFlags().autoPlay;
}

// Longest virtual time one game may take.
constexpr uint64_t kGameMs = 30 * 60 * 1000;

class AutoPlayGameTest : public AppFixture {
 protected:
  void ExpectCountersEqualTheSession() {
    const practice::Session& session = browser->CurrentSession();
    EXPECT_EQ(dialog->Stats().Games(), session.GamesPlayed());
    EXPECT_EQ(dialog->Stats().Wins(), session.GamesWon());
    EXPECT_EQ(dialog->StatusText(kGamesCell), GamesText(session.GamesPlayed()));
    EXPECT_EQ(dialog->StatusText(kWinsCell), WinsText(session.GamesWon()));
  }
};

// Auto-play plays the first game, passes its end-of-game screen into the next one, and, once the
// play-time limit has run out, stops at the next end-of-game screen without pressing its controls.
TEST_F(AutoPlayGameTest, PlaysIntoTheNextGameThenStopsAtTheEndWhenTheLimitRanOut) {
  ProgramSettings().PlaySpeed = 1;
  ProgramSettings().PlayTime = 0;
  OpenBrowser(3);
  ASSERT_TRUE(StartAndSettle());
  dialog->ToggleAutoPlay();
  ASSERT_TRUE(AutoPlayOn());

  const practice::Session& session = browser->CurrentSession();
  ASSERT_TRUE(RunUntil(
      [&] {
        return session.GamesPlayed() == 1 && session.CurrentScreen() == practice::Screen::kGame;
      },
      kGameMs))
      << "first game not played into the next: auto-play " << AutoPlayOn() << ", games "
      << session.GamesPlayed() << ", screen " << static_cast<int>(session.CurrentScreen())
      << ", stock " << session.CurrentGame().StockLeft() << ", read "
      << dialog->Screen().PreviousText() << ", state " << dialog->StatusText(kStateCell)
      << ", ready " << dialog->Ready() << ", downs " << InjectedButtonDowns();
  EXPECT_TRUE(AutoPlayOn());
  Run(2000);
  ExpectCountersEqualTheSession();
  EXPECT_EQ(dialog->Stats().Games(), 1);

  dialog->OnTimer(timer::kPlayTimeLimit);
  ASSERT_TRUE(RunUntil([] { return !AutoPlayOn(); }, kGameMs)) << "second game did not end";
  EXPECT_EQ(session.CurrentScreen(), practice::Screen::kEndOfGame);
  EXPECT_EQ(session.GamesPlayed(), 2);
  ExpectCountersEqualTheSession();
  EXPECT_TRUE(ProgramSettings().AlwaysPlayAgain) << "put back when auto-play was switched off";

  const int downs = InjectedButtonDowns();
  Run(5000);
  EXPECT_EQ(InjectedButtonDowns(), downs);
  EXPECT_EQ(session.CurrentScreen(), practice::Screen::kEndOfGame);
  EXPECT_EQ(dialog->StatusText(kStateCell), kMonitoringText);
  ExpectCountersEqualTheSession();
}

// AutoPlay pressed at the first moment it can be: the browser is never resized or zoomed while
// auto-play runs, yet the site overlay after each game is read and left for the next game.
TEST_F(AutoPlayGameTest, PressedAtTheFirstPossibleMomentPlaysThroughTheSiteOverlay) {
  ProgramSettings().PlaySpeed = 1;
  SimBrowserOptions options;
  options.session.firstSeed = 3;
  options.session.startOnSitePage = false;
  options.session.overlayEvery = 1;
  browser.emplace(desktop, options);
  dialog->StartUp();
  // Each press locates the game once (the next sixth of the window): pressed until it takes.
  for (int press = 0; press < 12 && !AutoPlayOn(); ++press) {
    dialog->ToggleAutoPlay();
    if (!AutoPlayOn()) Run(1);
  }
  ASSERT_TRUE(AutoPlayOn());

  const practice::Session& session = browser->CurrentSession();
  ASSERT_TRUE(RunUntil(
      [&] {
        return session.GamesPlayed() == 2 && session.CurrentScreen() == practice::Screen::kGame;
      },
      3 * kGameMs))
      << "stuck: games " << session.GamesPlayed() << ", screen "
      << static_cast<int>(session.CurrentScreen()) << ", read " << dialog->Screen().PreviousText()
      << ", state " << dialog->StatusText(kStateCell);
  EXPECT_TRUE(AutoPlayOn());
  Run(2000);
  ExpectCountersEqualTheSession();
}

}  // namespace
}  // namespace morvane
