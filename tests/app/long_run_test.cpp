// Many consecutive games of auto-play by the real dialog on the simulated desktop, with site
// overlays of every kind between them: every read the dialog makes equals what a perfect reader
// reads, no game gets stuck, and the counters follow the practice game's own count game by game.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/command_ids.h"
#include "app/status_texts.h"
#include "practice/expected_reading.h"
#include "practice/session.h"
#include "tests/app/app_fixture.h"
#include "tests/screen/screen_fixture.h"

namespace morvane {
namespace {

constexpr int32_t kGames = 200;
// Longest virtual time one game may take, and the longest time nothing read may change.
constexpr uint64_t kLongestGameMs = 30 * 60 * 1000;
constexpr uint64_t kStuckMs = 120 * 1000;

class LongRunTest : public AppFixture {};

TEST_F(LongRunTest, ConsecutiveGamesWithoutAStuckStateOrAMisread) {
  SimBrowserOptions options;
  options.session.firstSeed = 11;
  options.session.startOnSitePage = false;
  options.session.overlayEvery = 3;
  options.session.overlayButtons = {practice::OverlayButton::kContinue,
                                    practice::OverlayButton::kContinueGame,
                                    practice::OverlayButton::kBackToGame};
  browser.emplace(desktop, options);
  ASSERT_TRUE(StartAndSettle());
  const practice::Session& session = browser->CurrentSession();
  const Point page = browser->PageToScreen({0, 0});
  Rect frame;
  ASSERT_TRUE(desktop.GetWindowRect(browser->Frame(), frame));
  const Point offset{page.x - frame.left, page.y - frame.top};

  int reads = 0;
  int misreads = 0;
  std::string firstMisread;
  int countMismatches = 0;
  std::string firstCountMismatch;
  CPlayerDlg::Observer observer;
  observer.boardRead = [&](const BoardText& text) {
    ++reads;
    const ::testing::AssertionResult match =
        ReadMatches(text, practice::ExpectedReading(session), offset);
    if (!match && misreads++ == 0) firstMisread = match.message();
  };
  observer.gameCounted = [&](int32_t games, bool won) {
    if (games != session.GamesPlayed() || dialog->Stats().Wins() != session.GamesWon() ||
        won != session.LastGameWon()) {
      if (countMismatches++ == 0) {
        std::ostringstream why;
        why << "game " << games << " counted " << (won ? "won" : "lost")
            << "; the practice game has " << session.GamesPlayed() << " games, "
            << session.GamesWon() << " wins";
        firstCountMismatch = why.str();
      }
    }
    if (games >= kGames) ProgramSettings().AlwaysPlayAgain = false;  // stop after this one
  };
  dialog->SetObserver(observer);

  ASSERT_TRUE(dialog->OnCommand(cmd::kAutoPlay));
  ASSERT_TRUE(GlobalPlayFlags().autoPlay);
  uint64_t gameStart = desktop.Clock().Elapsed();
  uint64_t lastChange = gameStart;
  int32_t gamesSeen = 0;
  std::string lastSeen;
  while (GlobalPlayFlags().autoPlay) {
    Run(1000);
    const uint64_t now = desktop.Clock().Elapsed();
    const std::string seen = dialog->Screen().PreviousText() + " " +
                             DescribeRead(SharedBoard().readPiles, SharedBoard().readBonusCount);
    if (seen != lastSeen) {
      lastSeen = seen;
      lastChange = now;
    }
    if (dialog->Stats().Games() != gamesSeen) {
      gamesSeen = dialog->Stats().Games();
      gameStart = now;
    }
    ASSERT_LT(now - lastChange, kStuckMs) << "stuck in game " << gamesSeen + 1 << " on " << lastSeen
                                          << ", state " << dialog->StatusText(kStateCell);
    ASSERT_LT(now - gameStart, kLongestGameMs) << "game " << gamesSeen + 1 << " never ends";
  }

  EXPECT_EQ(dialog->Stats().Games(), kGames);
  EXPECT_EQ(session.GamesPlayed(), kGames);
  EXPECT_EQ(dialog->Stats().Wins(), session.GamesWon());
  EXPECT_EQ(dialog->StatusText(kGamesCell), GamesText(kGames));
  EXPECT_EQ(dialog->StatusText(kWinsCell), WinsText(session.GamesWon()));
  EXPECT_EQ(session.CurrentScreen(), practice::Screen::kEndOfGame);
  EXPECT_EQ(countMismatches, 0) << firstCountMismatch;
  EXPECT_EQ(misreads, 0) << "of " << reads << " reads; first: " << firstMisread;
  EXPECT_GT(reads, kGames * 20);
  // Both kinds of ending happened, or the run proves little about the win mark.
  EXPECT_GT(session.GamesWon(), 0);
  EXPECT_LT(session.GamesWon(), kGames);
}

}  // namespace
}  // namespace morvane
