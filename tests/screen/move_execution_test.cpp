// Playing moves: what the practice game shows after each kind of action, the user's hand and the
// foreground respected, swapped buttons, and the timing of the bonus removal.
#include <gtest/gtest.h>

#include <memory>

#include "platform/sim/sim_desktop_windows.h"
#include "practice/autoplay_policy.h"
#include "practice/layout.h"
#include "practice/random.h"
#include "tests/screen/practice_window.h"
#include "tests/screen/screen_fixture.h"

namespace morvane {
namespace {

using practice::CardPile;
using practice::PlayingCard;
using practice::Suit;

constexpr int kMove = 13;
constexpr int kDeal = 10;

// The practice page at (30, 40) in a 1000 x 800 window at (100, 50), placed by hand: the screen
// reader is given the origin, the move and the state of play directly, so these tests exercise
// the mouse work alone.
class MoveExecutionTest : public ScreenFixture {
 protected:
  static constexpr Point kPageOffset = {30, 40};

  MoveExecutionTest() {
    practice::SessionConfig config;
    config.startOnSitePage = false;
    window_ = AddPracticeWindow(desktop, {100, 50, 1100, 850}, kPageOffset, config, page_);
    screen_.window = window_;
    screen_.originX = practice::kAnchorX + kPageOffset.x;
    screen_.originY = practice::kAnchorY + kPageOffset.y;
    screen_.SetGeometry();
    GlobalPlayFlags().autoPlay = true;
    desktop.UserMovePointer(5, 5);
  }

  practice::Session& Session() { return page_->Session(); }
  const practice::Game& Game() { return Session().CurrentGame(); }
  void SetGame(std::array<CardPile, 4> piles, std::vector<PlayingCard> stock, int bonuses) {
    Session().MutableGame() = practice::Game(std::move(piles), std::move(stock), bonuses);
    Session().SyncGameEnd();
  }
  // The press point of pile p's top card, in game-window coordinates.
  Point TopCard(int pile) const {
    const int32_t count = static_cast<int32_t>(page_->Session().CurrentGame().PileAt(pile).size());
    const Point p = practice::CardPressPoint(pile, count - 1, count);
    return {p.x + kPageOffset.x, p.y + kPageOffset.y};
  }
  void SetMove(Point from, Point to) {
    SharedBoard().movePoint.Store(from);
    SharedBoard().targetPoint.Store(to);
  }
  std::vector<SimInputRecord> Injected(SimInputRecord::Kind kind) const {
    std::vector<SimInputRecord> out;
    for (const SimInputRecord& r : desktop.InjectedInput()) {
      if (r.kind == kind) out.push_back(r);
    }
    return out;
  }

  WindowHandle window_ = kNoWindow;
  std::shared_ptr<PracticePageContent> page_;
  GameScreen screen_;
};

const std::vector<PlayingCard> kSomeStock = {
    {2, Suit::kClubs}, {3, Suit::kClubs}, {4, Suit::kClubs}, {5, Suit::kClubs}};

TEST_F(MoveExecutionTest, ADiscardIsOneClickAndTheCursorComesBack) {
  SetGame(
      {{{{5, Suit::kHearts}}, {{9, Suit::kHearts}}, {{2, Suit::kClubs}}, {{13, Suit::kDiamonds}}}},
      kSomeStock, 0);
  const Point card = TopCard(0);
  SetMove(card, {-1, -1});
  EXPECT_TRUE(screen_.PlayActions({kMove}));
  EXPECT_TRUE(Game().PileAt(0).empty());
  const auto buttons = Injected(SimInputRecord::Kind::kButton);
  ASSERT_EQ(buttons.size(), 2u);
  const Point at = buttons[0].point;
  EXPECT_GE(at.x - 100, card.x - 3);
  EXPECT_LE(at.x - 100, card.x + 2);
  EXPECT_GE(at.y - 50, card.y - 3);
  EXPECT_LE(at.y - 50, card.y + 2);
  EXPECT_EQ(desktop.CursorPosition(), (Point{5, 5}));
}

TEST_F(MoveExecutionTest, AMoveIntoAnEmptyPileIsADragOfFifteenSteps) {
  SetGame(
      {{{{5, Suit::kHearts}, {7, Suit::kClubs}}, {}, {{2, Suit::kClubs}}, {{13, Suit::kDiamonds}}}},
      kSomeStock, 0);
  const Point from = TopCard(0);
  const Point to = SharedBoard().pileSlotPoints[1];
  SetMove(from, to);
  screen_.PlayActions({kMove});
  ASSERT_EQ(Game().PileAt(1).size(), 1u);
  EXPECT_EQ(Game().PileAt(1)[0], (PlayingCard{7, Suit::kClubs}));
  EXPECT_EQ(Game().PileAt(0).size(), 1u);

  const auto moves = Injected(SimInputRecord::Kind::kMove);
  const auto buttons = Injected(SimInputRecord::Kind::kButton);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].point, (Point{from.x + 100, from.y + 50}));
  EXPECT_EQ(buttons[1].point, (Point{to.x + 100, to.y + 50}));
  // The jump to the card, 15 moves to the target, the cursor put back.
  ASSERT_EQ(moves.size(), 17u);
  EXPECT_EQ(desktop.CursorPosition(), (Point{5, 5}));
}

TEST_F(MoveExecutionTest, AMarkedAceMovesOntoAnotherPileByADrag) {
  SetGame({{{{5, Suit::kHearts}, {14, Suit::kSpades, true}},
            {{9, Suit::kDiamonds}},
            {{2, Suit::kClubs}},
            {{13, Suit::kDiamonds}}}},
          kSomeStock, 0);
  SetMove(TopCard(0), TopCard(2));
  screen_.PlayActions({kMove});
  ASSERT_EQ(Game().PileAt(2).size(), 2u);
  EXPECT_EQ(Game().PileAt(2)[1].rank, 14);
  EXPECT_EQ(Game().PileAt(0).size(), 1u);
}

TEST_F(MoveExecutionTest, ABonusRemovalIsTwoClicksAndTakesItsTime) {
  SetGame({{{{5, Suit::kHearts}},
            {{9, Suit::kDiamonds}},
            {{2, Suit::kClubs}},
            {{13, Suit::kDiamonds}}}},
          {}, 1);
  SetMove(SharedBoard().bonusPoint, TopCard(0));
  const uint64_t start = desktop.Clock().Elapsed();
  screen_.PlayActions({kMove});
  EXPECT_GE(desktop.Clock().Elapsed() - start, 2136u);
  EXPECT_TRUE(Game().PileAt(0).empty());
  EXPECT_EQ(Game().Bonuses(), 0);
  EXPECT_EQ(Injected(SimInputRecord::Kind::kButton).size(), 4u);
  // The cursor is put back directly: placed, not moved by injected input.
  EXPECT_EQ(desktop.CursorPosition(), (Point{5, 5}));
  EXPECT_EQ(desktop.CursorPlacements(), (std::vector<Point>{{5, 5}}));
  for (const SimInputRecord& move : Injected(SimInputRecord::Kind::kMove)) {
    EXPECT_NE(move.point, (Point{5, 5}));
  }
}

TEST_F(MoveExecutionTest, ClicksTheControlsOfEachScreen) {
  // The deal control.
  const std::size_t before = Game().PileAt(0).size();
  screen_.PlayActions({kDeal});
  EXPECT_EQ(Game().PileAt(0).size(), before + 1);

  // Control 3 on an ended game, then control 5 after a lost game.
  practice::Random policy(1);
  while (practice::PlayOneStep(Session(), policy)) {
  }
  ASSERT_FALSE(Session().CurrentGame().IsWon());
  screen_.PlayActions({3});
  ASSERT_EQ(Session().CurrentScreen(), practice::Screen::kEndOfGame);
  screen_.PlayActions({5});
  EXPECT_EQ(Session().CurrentScreen(), practice::Screen::kGame);
  EXPECT_EQ(Session().GameNumber(), 2);

  // Control 4 after a won game.
  SetGame({{{{14, Suit::kSpades}},
            {{14, Suit::kClubs}},
            {{14, Suit::kHearts}},
            {{14, Suit::kDiamonds}}}},
          {}, 0);
  screen_.PlayActions({3});
  ASSERT_EQ(Session().CurrentScreen(), practice::Screen::kEndOfGame);
  screen_.PlayActions({4});
  EXPECT_EQ(Session().CurrentScreen(), practice::Screen::kGame);
  EXPECT_EQ(Session().GameNumber(), 3);
}

TEST_F(MoveExecutionTest, PausesBetweenTheActionsOfAList) {
  screen_.SetPlaySpeed(3);
  const std::size_t before = Game().PileAt(0).size();
  const uint64_t start = desktop.Clock().Elapsed();
  screen_.PlayActions({kDeal, kDeal});
  EXPECT_EQ(Game().PileAt(0).size(), before + 2);
  EXPECT_GE(desktop.Clock().Elapsed() - start, 903u);
}

TEST_F(MoveExecutionTest, TheUsersHeldButtonBlocksPlay) {
  desktop.UserButton(MouseButton::kLeft, true);
  const std::size_t before = Game().PileAt(0).size();
  screen_.PlayActions({kDeal});
  EXPECT_TRUE(desktop.InjectedInput().empty());
  desktop.UserButton(MouseButton::kLeft, false);
  EXPECT_EQ(Game().PileAt(0).size(), before);
}

TEST_F(MoveExecutionTest, StopsWhenTheGameLeavesTheForegroundOrAutoPlayEnds) {
  const WindowHandle other = AddApplicationWindow(desktop, {1100, 0, 1280, 200}, "Other");
  desktop.SetForegroundWindow(window_);
  const std::size_t before = Game().PileAt(0).size();
  desktop.PostCallback([&] { desktop.SetForegroundWindow(other); });
  screen_.PlayActions({kDeal, kDeal, kDeal});
  EXPECT_EQ(Game().PileAt(0).size(), before + 1);

  desktop.SetForegroundWindow(window_);
  desktop.PostCallback([] { GlobalPlayFlags().autoPlay = false; });
  screen_.PlayActions({kDeal, kDeal, kDeal});
  EXPECT_EQ(Game().PileAt(0).size(), before + 2);

  screen_.PlayActions({kDeal});
  EXPECT_EQ(Game().PileAt(0).size(), before + 2);
}

TEST_F(MoveExecutionTest, SwappedButtonsStillGivePrimaryClicks) {
  desktop.SetButtonsSwapped(true);
  const std::size_t before = Game().PileAt(0).size();
  screen_.PlayActions({kDeal});
  EXPECT_EQ(Game().PileAt(0).size(), before + 1);
  const auto buttons = Injected(SimInputRecord::Kind::kButton);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].button, MouseButton::kRight);
}

TEST_F(MoveExecutionTest, SkipsWhatLiesOutsideTheWindow) {
  // A region reaching past the window's left edge is not clicked.
  screen_.regions[kDeal].left = -1;
  screen_.PlayActions({kDeal});
  // A move whose card box leaves the window is not made; one whose target does only waits.
  SetMove({2, 400}, {-1, -1});
  screen_.PlayActions({kMove});
  SetMove(TopCard(0), {998, 400});
  screen_.PlayActions({kMove});
  // Unset points: (-1,-1) and (0,0).
  SetMove({0, 0}, {-1, -1});
  screen_.PlayActions({kMove});
  EXPECT_TRUE(desktop.InjectedInput().empty());
}

}  // namespace
}  // namespace morvane
