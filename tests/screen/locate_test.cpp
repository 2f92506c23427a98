// Locating the game area: the board found in each of the six search areas, followed in the
// square around its anchor, lost when it jumps or the window changes size, the user's hand
// respected, and the screen id kept when the window goes.
#include <gtest/gtest.h>

#include <memory>

#include "app/program_state.h"
#include "platform/sim/sim_desktop_windows.h"
#include "practice/autoplay_policy.h"
#include "practice/layout.h"
#include "practice/random.h"
#include "tests/screen/practice_window.h"
#include "tests/screen/screen_fixture.h"

namespace morvane {
namespace {

// A 1000 x 800 window at (100, 50) on the desktop, showing the game screen of a practice game.
class LocateTest : public ScreenFixture {
 protected:
  static constexpr Rect kWindowRect = {100, 50, 1100, 850};

  void ShowBoardAt(Point anchor) {
    if (window_ == kNoWindow) {
      practice::SessionConfig config;
      config.startOnSitePage = false;
      window_ = AddPracticeWindow(desktop, kWindowRect, PageOffsetForAnchor(anchor), config, page_);
    } else {
      page_->SetPageOffset(PageOffsetForAnchor(anchor));
      desktop.InvalidateWindow(window_);
    }
  }

  WindowHandle window_ = kNoWindow;
  std::shared_ptr<PracticePageContent> page_;
};

TEST_F(LocateTest, FindsTheBoardInEachOfTheSixAreasInTurn) {
  // w = 1000, h = 800. An anchor in a quarter's middle lies in that quarter only; one on the
  // vertical half-way line lies only in the middle strip (area 5), one on the horizontal line
  // only in the across strip (area 6).
  const struct {
    Point anchor;
    int area;
  } cases[] = {{{250, 200}, 1}, {{750, 200}, 2}, {{250, 600}, 3},
               {{750, 600}, 4}, {{500, 200}, 5}, {{250, 400}, 6}};
  for (const auto& c : cases) {
    ResetProgramWideState();
    ShowBoardAt(c.anchor);
    GameScreen screen;
    EXPECT_EQ(LocateWithin(screen, 6), c.area) << c.anchor.x << "," << c.anchor.y;
    EXPECT_EQ(screen.GetOrigin(), c.anchor);
    EXPECT_EQ(GlobalLocateState().screenId, kScreenGame);
    EXPECT_TRUE(screen.IsReady());
  }
}

TEST_F(LocateTest, FollowsTheBoardInTheSquareAroundItsAnchor) {
  ShowBoardAt({750, 600});
  GameScreen screen;
  ASSERT_EQ(LocateWithin(screen, 6), 4);
  LocateState& state = GlobalLocateState();

  // The 51 x 51 square must hold the whole 15 x 9 anchor: its centre may move 18 pixels across
  // and 21 up or down and still be found.
  ShowBoardAt({768, 579});
  EXPECT_TRUE(screen.LocateGame());
  EXPECT_EQ(state.searchStep, 7);
  EXPECT_EQ(screen.GetOrigin(), (Point{768, 579}));
  ShowBoardAt({750, 600});
  EXPECT_TRUE(screen.LocateGame());

  ShowBoardAt({731, 600});  // 19 pixels across: out of the square
  EXPECT_FALSE(screen.LocateGame());
  EXPECT_FALSE(screen.IsReady());
  EXPECT_EQ(screen.GetOrigin(), (Point{0, 0}));
  EXPECT_EQ(state.screenId, kScreenGame);  // kept

  // The full search starts again at area 1, then finds it in area 4.
  EXPECT_FALSE(screen.LocateGame());
  EXPECT_EQ(state.searchStep, 1);
  EXPECT_EQ(LocateWithin(screen, 6), 3);
  EXPECT_EQ(state.searchStep, 4);

  ShowBoardAt({731, 622});  // 22 pixels down: out of the square
  EXPECT_FALSE(screen.LocateGame());
}

// The square reaches 25 pixels from the last anchor's centre and must hold the whole anchor
// picture: picture 157 of the game screen (15 x 9) may move 18 pixels across and 21 up or down,
// picture 204 of the end-of-game screen (19 x 8) 16 across, 21 up and 22 down. One pixel further
// and the board is lost to the square.
TEST_F(LocateTest, TracksEachAnchorPictureUpToItsOwnLimits) {
  const struct {
    bool endOfGame;
    int32_t dx, dy;
    bool tracked;
  } cases[] = {
      {false, 18, 0, true},  {false, 19, 0, false},  {false, -18, 0, true}, {false, -19, 0, false},
      {false, 0, -21, true}, {false, 0, -22, false}, {false, 0, 21, true},  {false, 0, 22, false},
      {true, 16, 0, true},   {true, 17, 0, false},   {true, -16, 0, true},  {true, -17, 0, false},
      {true, 0, -21, true},  {true, 0, -22, false},  {true, 0, 22, true},   {true, 0, 23, false},
      {true, 16, 22, true},  {true, -16, -21, true},
  };
  const Point start{750, 600};
  for (const auto& c : cases) {
    ResetProgramWideState();
    if (window_ != kNoWindow) desktop.RemoveWindow(window_);
    window_ = kNoWindow;
    ShowBoardAt(start);
    if (c.endOfGame) {
      practice::Random policy(4);
      while (practice::PlayOneStep(page_->Session(), policy)) {
      }
      page_->Session().Click(practice::kControl3Region.Centre());
      ASSERT_EQ(page_->Session().CurrentScreen(), practice::Screen::kEndOfGame);
      page_->PageChanged();
      desktop.InvalidateWindow(window_);
    }
    GameScreen screen;
    ASSERT_EQ(LocateWithin(screen, 6), 4);
    const int32_t screenId = c.endOfGame ? kScreenEndOfGame : kScreenGame;
    ASSERT_EQ(GlobalLocateState().screenId, screenId);
    const Point moved{start.x + c.dx, start.y + c.dy};
    ShowBoardAt(moved);
    EXPECT_EQ(screen.LocateGame(), c.tracked)
        << (c.endOfGame ? "end of game" : "game") << " moved " << c.dx << "," << c.dy;
    EXPECT_EQ(GlobalLocateState().searchStep, 7) << "the square was searched";
    if (c.tracked) {
      EXPECT_EQ(screen.GetOrigin(), moved);
      EXPECT_EQ(GlobalLocateState().screenId, screenId);
    }
  }
}

TEST_F(LocateTest, ASizeChangeSendsTheSearchBackToTheAreas) {
  ShowBoardAt({750, 600});
  GameScreen screen;
  ASSERT_EQ(LocateWithin(screen, 6), 4);
  ASSERT_TRUE(screen.LocateGame());  // tracking

  desktop.SetWindowRect(window_, {100, 50, 1101, 850});  // one pixel wider
  EXPECT_FALSE(screen.LocateGame());                     // area 1, not the square
  EXPECT_EQ(GlobalLocateState().searchStep, 1);
}

TEST_F(LocateTest, TheUsersHeldButtonFreezesTheLocate) {
  ShowBoardAt({250, 200});
  GameScreen screen;
  ASSERT_TRUE(screen.LocateGame());
  const int captures = desktop.CaptureCount();
  const LocateState before = GlobalLocateState();

  desktop.UserButton(MouseButton::kLeft, true);
  ShowBoardAt({750, 600});
  EXPECT_TRUE(screen.LocateGame());  // the previous result
  EXPECT_EQ(desktop.CaptureCount(), captures);
  EXPECT_EQ(GlobalLocateState().searchStep, before.searchStep);
  EXPECT_EQ(screen.GetOrigin(), (Point{250, 200}));

  // With swapped buttons the primary button is the physical right one.
  desktop.UserButton(MouseButton::kLeft, false);
  desktop.SetButtonsSwapped(true);
  desktop.UserButton(MouseButton::kRight, true);
  EXPECT_TRUE(screen.LocateGame());
  EXPECT_EQ(desktop.CaptureCount(), captures);
  desktop.UserButton(MouseButton::kRight, false);
  EXPECT_FALSE(screen.LocateGame());  // now it looks, in the square: the board has gone
}

TEST_F(LocateTest, KeepsTheScreenIdWhenTheWindowCloses) {
  ShowBoardAt({250, 200});
  GameScreen screen;
  ASSERT_TRUE(screen.LocateGame());
  desktop.RemoveWindow(window_);
  EXPECT_FALSE(screen.LocateGame());
  EXPECT_FALSE(screen.HasWindow());
  EXPECT_FALSE(screen.IsReady());
  EXPECT_EQ(GlobalLocateState().screenId, kScreenGame);
  EXPECT_FALSE(GlobalLocateState().gameFound);
}

TEST_F(LocateTest, LocksTheWindowOnTheCallAfterTheBoardIsFound) {
  ShowBoardAt({250, 200});
  GameScreen screen;
  ASSERT_TRUE(screen.LocateGame());
  EXPECT_EQ(GlobalLocateState().lockedWindow, kNoWindow);
  ASSERT_TRUE(screen.LocateGame());
  EXPECT_EQ(GlobalLocateState().lockedWindow, window_);
}

TEST_F(LocateTest, AWindowOverTheOriginPreventsTheLock) {
  ShowBoardAt({250, 200});
  GameScreen screen;
  ASSERT_TRUE(screen.LocateGame());
  // A small window (no candidate itself) over the anchor's screen point.
  AddPlainWindow(desktop, "Tooltip", "tip", {100 + 240, 50 + 190, 100 + 260, 50 + 210},
                 MakeColor(1, 2, 3));
  EXPECT_FALSE(screen.LocateGame());
  EXPECT_EQ(GlobalLocateState().lockedWindow, kNoWindow);
  EXPECT_FALSE(screen.HasWindow());
  EXPECT_EQ(screen.GetOrigin(), (Point{0, 0}));
}

TEST_F(LocateTest, SetGeometryPlacesRegionsAndPilePoints) {
  GameScreen screen;
  screen.originX = 300;
  screen.originY = 200;
  screen.SetGeometry();
  EXPECT_EQ(screen.regions[1], (InclusiveRect{-253, 490, 65, 711}));
  EXPECT_EQ(screen.regions[2], (InclusiveRect{-309, 140, 117, 383}));
  EXPECT_EQ(screen.regions[3], (InclusiveRect{677, 154, 753, 211}));
  EXPECT_EQ(screen.regions[4], (InclusiveRect{407, 589, 534, 637}));
  EXPECT_EQ(screen.regions[5], (InclusiveRect{514, 460, 642, 505}));
  EXPECT_EQ(screen.regions[10], (InclusiveRect{192, 160, 265, 208}));
  EXPECT_EQ(screen.regions[9], InclusiveRect{});
  const SharedBoardState& shared = SharedBoard();
  EXPECT_EQ(shared.pileSlotPoints[0], (Point{313, 231}));
  EXPECT_EQ(shared.pileSlotPoints[1], (Point{405, 236}));
  EXPECT_EQ(shared.pileSlotPoints[2], (Point{493, 236}));
  EXPECT_EQ(shared.pileSlotPoints[3], (Point{581, 237}));
  EXPECT_EQ(shared.bonusPoint, (Point{702, 341}));
  // The practice game's own regions agree with the reader's.
  screen.originX = practice::kAnchorX;
  screen.originY = practice::kAnchorY;
  screen.SetGeometry();
  EXPECT_EQ(screen.regions[3], practice::kControl3Region);
  EXPECT_EQ(screen.regions[4], practice::kControl4Region);
  EXPECT_EQ(screen.regions[5], practice::kControl5Region);
  EXPECT_EQ(screen.regions[10], practice::kDealRegion);
}

}  // namespace
}  // namespace morvane
