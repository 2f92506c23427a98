// Reading the board: every card's rank, suit, mark and press point, the bonus count and the board
// text, equal to what the practice game says a perfect reader must read, over many deals and
// positions, with the board in different places of the window, and on every screen.
#include <gtest/gtest.h>

#include <memory>

#include "app/program_state.h"
#include "platform/sim/sim_browser.h"
#include "practice/autoplay_policy.h"
#include "practice/layout.h"
#include "practice/random.h"
#include "tests/screen/practice_window.h"
#include "tests/screen/screen_fixture.h"

namespace morvane {
namespace {

practice::SessionConfig GameConfig(uint64_t seed) {
  practice::SessionConfig config;
  config.firstSeed = seed;
  config.startOnSitePage = false;
  return config;
}

// Plays the session's game on to its end and opens the end-of-game screen.
void FinishGame(practice::Session& session, practice::Random& policy) {
  while (practice::PlayOneStep(session, policy)) {
  }
  session.Click(practice::kControl3Region.Centre());
}

// Leaves the end-of-game screen by the control it shows for the game's result.
void LeaveEndOfGameScreen(practice::Session& session) {
  session.Click(
      (session.LastGameWon() ? practice::kControl4Region : practice::kControl5Region).Centre());
}

// A won game: the four Aces alone, the stock used up.
void ShowWonGame(practice::Session& session) {
  using practice::PlayingCard;
  using practice::Suit;
  session.MutableGame() = practice::Game({{{{14, Suit::kSpades}},
                                           {{14, Suit::kClubs}},
                                           {{14, Suit::kHearts}},
                                           {{14, Suit::kDiamonds}}}},
                                         {}, 0);
  session.SyncGameEnd();
}

class BoardReaderTest : public ScreenFixture {
 protected:
  // A window of `rect` whose page puts the board anchor at window point `anchor`.
  void OpenWindow(const Rect& rect, Point anchor, uint64_t seed) {
    offset_ = PageOffsetForAnchor(anchor);
    window_ = AddPracticeWindow(desktop, rect, offset_, GameConfig(seed), page_);
  }
  practice::Session& Session() { return page_->Session(); }
  void PageChanged() {
    page_->PageChanged();
    desktop.InvalidateWindow(window_);
  }
  ::testing::AssertionResult ReadsExactly(GameScreen& screen) {
    PageChanged();
    const BoardText text = screen.ReadBoardText();
    return ReadMatches(text, practice::ExpectedReading(Session()), offset_);
  }
  // Reads the game of every seed at many points of its play, up to the end-of-game screen.
  void ReadSeeds(uint64_t firstSeed, uint64_t lastSeed) {
    GameScreen screen;
    ASSERT_NE(LocateWithin(screen, 6), 0);
    for (uint64_t seed = firstSeed; seed <= lastSeed; ++seed) {
      Session() = practice::Session(GameConfig(seed));
      practice::Random policy(seed * 7919);
      int steps = 0;
      do {
        ASSERT_TRUE(ReadsExactly(screen)) << "seed " << seed << " after " << steps << " steps";
        for (int i = 0; i < 1 + steps / 4; ++i, ++steps) {
          if (!practice::PlayOneStep(Session(), policy)) break;
        }
      } while (!Session().GameEnded());
      ASSERT_TRUE(ReadsExactly(screen)) << "seed " << seed << " ended";
      EXPECT_EQ(screen.PreviousText()[3], 'X');
      Session().Click(practice::kControl3Region.Centre());
      ASSERT_TRUE(ReadsExactly(screen)) << "seed " << seed << " end-of-game screen";
    }
  }

  WindowHandle window_ = kNoWindow;
  Point offset_;
  std::shared_ptr<PracticePageContent> page_;
};

TEST_F(BoardReaderTest, ReadsEveryPositionOfManyGamesExactly) {
  OpenWindow({20, 30, 1020, 830}, {233, 173}, 1);
  ReadSeeds(1, 12);
}

TEST_F(BoardReaderTest, ReadsExactlyWithTheBoardInTheLowerRightQuarter) {
  OpenWindow({0, 0, 1200, 1000}, {650, 510}, 101);
  ReadSeeds(101, 104);
}

TEST_F(BoardReaderTest, ReadsABoardThatMovesBetweenReads) {
  OpenWindow({20, 30, 1020, 830}, {233, 173}, 7);
  GameScreen screen;
  practice::Random policy(5);
  const Point shifts[] = {{0, 0}, {3, -2}, {18, 21}, {-18, 10}, {1, 1}, {-9, -21}};
  for (const Point shift : shifts) {
    offset_.x += shift.x;
    offset_.y += shift.y;
    page_->SetPageOffset(offset_);
    for (int i = 0; i < 3; ++i) practice::PlayOneStep(Session(), policy);
    ASSERT_TRUE(ReadsExactly(screen)) << "shift " << shift.x << "," << shift.y;
  }
}

TEST_F(BoardReaderTest, EndOfGameScreens) {
  OpenWindow({20, 30, 1020, 830}, {233, 173}, 3);
  GameScreen screen;
  ASSERT_TRUE(ReadsExactly(screen));
  ASSERT_FALSE(SharedBoard().readPiles.piles.empty());
  SharedBoard().movePoint.Store({300, 300});
  SharedBoard().targetPoint.Store({400, 300});

  // Lost game: control 5; region 9 is region 5; no win mark.
  practice::Random policy(11);
  FinishGame(Session(), policy);
  ASSERT_FALSE(Session().LastGameWon());
  ASSERT_TRUE(ReadsExactly(screen));
  EXPECT_EQ(GlobalLocateState().screenId, kScreenEndOfGame);
  EXPECT_EQ(screen.regions[9], screen.regions[5]);
  EXPECT_FALSE(GlobalLocateState().winMark);
  EXPECT_TRUE(SharedBoard().readPiles.piles.empty());
  EXPECT_EQ(SharedBoard().movePoint.Load(), (Point{-1, -1}));
  EXPECT_EQ(SharedBoard().targetPoint.Load(), (Point{-1, -1}));

  // Won game: control 4; region 9 is region 4; the win mark is set.
  Session().Click(practice::kControl5Region.Centre());
  ASSERT_TRUE(ReadsExactly(screen));
  ShowWonGame(Session());
  ASSERT_TRUE(ReadsExactly(screen));
  Session().Click(practice::kControl3Region.Centre());
  ASSERT_TRUE(Session().LastGameWon());
  ASSERT_TRUE(ReadsExactly(screen));
  EXPECT_EQ(screen.regions[9], screen.regions[4]);
  EXPECT_TRUE(GlobalLocateState().winMark);
}

TEST_F(BoardReaderTest, KeepsControlPicturesAndTheBoardPicture) {
  OpenWindow({20, 30, 1020, 830}, {233, 173}, 2);
  GameScreen screen;
  ASSERT_TRUE(ReadsExactly(screen));
  const Bitmap& deal = screen.ControlPicture(10);
  ASSERT_FALSE(deal.IsNull());
  EXPECT_EQ(deal.Width(), 74);
  EXPECT_EQ(deal.Height(), 49);
  EXPECT_TRUE(screen.ControlPicture(3).IsNull());
  EXPECT_EQ(screen.BoardPictureRect(), (InclusiveRect{233 - 14, 173 + 20, 233 + 474, 173 + 367}));
  EXPECT_EQ(screen.BoardPicture().Width(), 489);
}

TEST_F(BoardReaderTest, TheUsersHeldButtonReturnsThePreviousText) {
  OpenWindow({20, 30, 1020, 830}, {233, 173}, 4);
  GameScreen screen;
  desktop.UserButton(MouseButton::kLeft, true);
  EXPECT_EQ(screen.ReadBoardText(), EmptyBoardText());  // nothing found before
  desktop.UserButton(MouseButton::kLeft, false);

  const BoardText first = screen.ReadBoardText();
  ASSERT_EQ(first[kDealPosition], 'X');
  const std::string piles = DescribeRead(SharedBoard().readPiles, 0);
  desktop.UserButton(MouseButton::kLeft, true);
  practice::Random policy(3);
  FinishGame(Session(), policy);  // the screen changes completely
  PageChanged();
  EXPECT_EQ(screen.ReadBoardText(), first);
  EXPECT_EQ(DescribeRead(SharedBoard().readPiles, 0), piles);
  desktop.UserButton(MouseButton::kLeft, false);
  EXPECT_TRUE(ReadsExactly(screen));
}

// The site's own screens need the browser: the home icon names them.
class SiteScreenTest : public ScreenFixture {
 protected:
  ::testing::AssertionResult ReadsExactly(SimBrowser& browser, GameScreen& screen, int calls) {
    BoardText text;
    for (int call = 0; call < calls; ++call) text = screen.ReadBoardText();
    const Rect frame = [&] {
      Rect r;
      desktop.GetWindowRect(browser.Frame(), r);
      return r;
    }();
    const Point page = browser.PageToScreen({0, 0});
    return ReadMatches(text, practice::ExpectedReading(browser.CurrentSession()),
                       {page.x - frame.left, page.y - frame.top});
  }
};

TEST_F(SiteScreenTest, SitePageThenTheGame) {
  SimBrowser browser(desktop);
  GameScreen screen;
  // The renderer window is recorded as soon as the home icon shows: the first call names the
  // site page.
  ASSERT_TRUE(ReadsExactly(browser, screen, 1));
  EXPECT_EQ(GlobalLocateState().screenId, kScreenSitePage);
  EXPECT_EQ(GlobalLocateState().rendererWindow, browser.Frame());
  EXPECT_NE(GlobalLocateState().searchStep, 7);  // no tracking on site screens

  browser.MutableSession().Click(practice::kLobbyPlayButton.Centre());
  ASSERT_EQ(browser.CurrentSession().CurrentScreen(), practice::Screen::kGame);
  ASSERT_TRUE(ReadsExactly(browser, screen, 6));
  EXPECT_EQ(GlobalLocateState().screenId, kScreenGame);
}

TEST_F(SiteScreenTest, EachOverlayButtonIsReadCentredAndClicked) {
  const practice::OverlayButton buttons[] = {practice::OverlayButton::kContinue,
                                             practice::OverlayButton::kContinueGame,
                                             practice::OverlayButton::kBackToGame};
  for (const practice::OverlayButton button : buttons) {
    ResetProgramWideState();
    SimBrowserOptions options;
    options.session = GameConfig(21);
    options.session.overlayEvery = 1;
    options.session.overlayButtons = {button};
    SimBrowser browser(desktop, options);
    GameScreen screen;
    // The site overlay hides the home icon: the browser is known as the game's from the reads
    // made while the game showed.
    ASSERT_TRUE(ReadsExactly(browser, screen, 2));
    EXPECT_EQ(GlobalLocateState().rendererWindow, browser.Frame());
    practice::Random policy(2);
    FinishGame(browser.MutableSession(), policy);
    LeaveEndOfGameScreen(browser.MutableSession());
    ASSERT_EQ(browser.CurrentSession().CurrentScreen(), practice::Screen::kSiteOverlay);

    ASSERT_TRUE(ReadsExactly(browser, screen, 2)) << static_cast<int>(button);
    EXPECT_EQ(GlobalLocateState().screenId, kScreenSiteOverlay);
    const int position = button == practice::OverlayButton::kContinue ? 1 : 2;
    const InclusiveRect target = button == practice::OverlayButton::kContinue
                                     ? practice::kOverlayContinueButton
                                     : practice::kOverlayGameButton;
    const Point centre = screen.regions[position].Centre();
    const Point page = browser.PageToScreen({0, 0});
    Rect frame;
    desktop.GetWindowRect(browser.Frame(), frame);
    const Point inPage{centre.x - (page.x - frame.left), centre.y - (page.y - frame.top)};
    EXPECT_TRUE(target.Contains(inPage)) << inPage.x << "," << inPage.y;

    // Clicking the control named by its position leaves the overlay for the next game.
    GlobalPlayFlags().autoPlay = true;
    screen.PlayActions({position});
    EXPECT_EQ(browser.CurrentSession().CurrentScreen(), practice::Screen::kGame);
  }
}

// Auto-play on from the very first read: the renderer resize never runs, yet the browser is known
// as the game's, and the site overlay after the game is read.
TEST_F(SiteScreenTest, TheOverlayIsReadWhenAutoPlayRanFromTheFirstRead) {
  SimBrowserOptions options;
  options.session = GameConfig(21);
  options.session.overlayEvery = 1;
  SimBrowser browser(desktop, options);
  GameScreen screen;
  GlobalPlayFlags().autoPlay = true;
  ASSERT_TRUE(ReadsExactly(browser, screen, 1));
  EXPECT_EQ(GlobalLocateState().screenId, kScreenGame);
  EXPECT_EQ(GlobalLocateState().rendererWindow, browser.Frame());

  practice::Random policy(2);
  FinishGame(browser.MutableSession(), policy);
  LeaveEndOfGameScreen(browser.MutableSession());
  ASSERT_EQ(browser.CurrentSession().CurrentScreen(), practice::Screen::kSiteOverlay);
  ASSERT_TRUE(ReadsExactly(browser, screen, 2));
  EXPECT_EQ(GlobalLocateState().screenId, kScreenSiteOverlay);
}

// Another tab in the locked browser window is neither the game nor the site: the game is not
// located (not the site overlay at the home icon's old place), and is found again when the
// game's tab comes back; on every screen of the game.
TEST_F(SiteScreenTest, AnotherTabInTheGameWindowIsNotTheGame) {
  SimBrowserOptions options;
  options.session = GameConfig(5);
  options.session.overlayEvery = 1;
  SimBrowser browser(desktop, options);
  GameScreen screen;
  practice::Random policy(3);
  const auto leaveAndReturn = [&](const char* what) {
    ASSERT_TRUE(ReadsExactly(browser, screen, 2)) << what;
    const int32_t shown = GlobalLocateState().screenId;
    ASSERT_NE(GlobalLocateState().rendererWindow, kNoWindow) << what;
    browser.ShowAnotherTab(true);
    for (int call = 0; call < 8; ++call) {  // every full search area, and the tracking square
      EXPECT_FALSE(screen.LocateGame()) << what << " call " << call;
      EXPECT_EQ(screen.ReadBoardText(), EmptyBoardText()) << what << " call " << call;
    }
    EXPECT_FALSE(screen.IsReady()) << what;
    EXPECT_NE(GlobalLocateState().lockedWindow, kNoWindow) << what;  // the lock is kept
    browser.ShowAnotherTab(false);
    EXPECT_TRUE(ReadsExactly(browser, screen, 7)) << what;
    EXPECT_EQ(GlobalLocateState().screenId, shown) << what;
  };
  leaveAndReturn("game");
  FinishGame(browser.MutableSession(), policy);
  leaveAndReturn("end of game");
  LeaveEndOfGameScreen(browser.MutableSession());
  ASSERT_EQ(browser.CurrentSession().CurrentScreen(), practice::Screen::kSiteOverlay);
  leaveAndReturn("site overlay");
}

}  // namespace
}  // namespace morvane
