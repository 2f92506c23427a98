// The product's mouse primitives and waits, running on the simulated desktop against the practice
// game: clicks and drags in game-window coordinates land on the page, swapped buttons still make
// primary clicks, and waits let virtual time and timers run.
#include <gtest/gtest.h>

#include "input/input_random.h"
#include "input/message_wait.h"
#include "input/mouse_input.h"
#include "platform/sim/sim_browser.h"
#include "practice/layout.h"

namespace morvane {
namespace {

class SimMousePrimitivesTest : public ::testing::Test {
 protected:
  SimMousePrimitivesTest() : use_(desktop_) {
    options_.rect = {120, 60, 120 + 848 + 16, 60 + 80 + 600 + 8};
    options_.border = 8;
    options_.session.startOnSitePage = false;
    options_.session.firstSeed = 11;
  }

  // A page rectangle in game-window coordinates, one column and one row larger: a click lands
  // anywhere but on the right and bottom edge.
  InclusiveRect ToGameWindow(const SimBrowser& browser, const InclusiveRect& page) const {
    Rect frame;
    EXPECT_TRUE(Port().GetWindowRect(browser.Frame(), frame));
    const Rect area = browser.PageArea();
    const int32_t dx = area.left - frame.left;
    const int32_t dy = area.top - frame.top;
    return {page.left + dx, page.top + dy, page.right + 1 + dx, page.bottom + 1 + dy};
  }

  SimPlatform desktop_{1280, 1024};
  ScopedPlatform use_;
  SimBrowserOptions options_;
};

TEST_F(SimMousePrimitivesTest, ClickInRectDealsWithOrWithoutSwappedButtons) {
  SimBrowser browser(desktop_, options_);
  const InclusiveRect deal = ToGameWindow(browser, practice::kDealRegion);
  for (bool swapped : {false, true}) {
    desktop_.SetButtonsSwapped(swapped);
    const int stock = browser.CurrentSession().CurrentGame().StockLeft();
    const uint32_t before = Port().TickCount();
    ASSERT_TRUE(ClickInRect(browser.Frame(), deal, 0, false, 0, 20, 50));
    EXPECT_EQ(browser.CurrentSession().CurrentGame().StockLeft(), stock - 4) << swapped;
    // The press delay and hold time passed on the virtual clock, nothing more.
    EXPECT_GE(Port().TickCount() - before, 70u);
    EXPECT_LT(Port().TickCount() - before, 78u);
    EXPECT_FALSE(Port().IsButtonDown(MouseButton::kLeft));
    EXPECT_FALSE(Port().IsButtonDown(MouseButton::kRight));
  }
  // The secondary button does nothing on the page.
  desktop_.SetButtonsSwapped(false);
  const int stock = browser.CurrentSession().CurrentGame().StockLeft();
  ASSERT_TRUE(ClickInRect(browser.Frame(), deal, 1, false, 0, 0, 10));
  EXPECT_EQ(browser.CurrentSession().CurrentGame().StockLeft(), stock);
}

TEST_F(SimMousePrimitivesTest, DragMouseMovesACardIntoAnEmptyPile) {
  using practice::PlayingCard;
  using practice::Suit;
  SimBrowser browser(desktop_, options_);
  browser.MutableSession().MutableGame() = practice::Game(
      {practice::CardPile{{5, Suit::kHearts}, {9, Suit::kClubs}}, practice::CardPile{},
       practice::CardPile{{3, Suit::kSpades}}, practice::CardPile{{12, Suit::kDiamonds}}},
      {}, 0);
  const Point from = practice::CardPressPoint(0, 1, 2);
  const InclusiveRect target = ToGameWindow(browser, practice::CardRect(1, 0, 1));
  const InclusiveRect source = ToGameWindow(browser, {from.x, from.y, from.x, from.y});
  ASSERT_TRUE(DragMouse(browser.Frame(), source.left, source.top, target.left + 20, target.top + 20,
                        15, 0, true, 5, 10, 0, 20));
  const practice::Game& game = browser.CurrentSession().CurrentGame();
  ASSERT_EQ(game.PileAt(1).size(), 1u);
  EXPECT_EQ(game.PileAt(1)[0], (PlayingCard{9, Suit::kClubs}));
  EXPECT_EQ(game.PileAt(0).size(), 1u);
  EXPECT_EQ(Port().CursorPosition(), (Point{0, 0}));  // restored
}

TEST_F(SimMousePrimitivesTest, WaitWithMessagesRunsTimersOnVirtualTime) {
  int ticks = 0;
  Port().ArmTimer(104, 500, [&] { ++ticks; });
  const uint32_t start = Port().TickCount();
  WaitWithMessages(1600);
  EXPECT_EQ(Port().TickCount() - start, 1600u);
  EXPECT_EQ(ticks, 3);
  WaitWithMessages(0);
  EXPECT_EQ(Port().TickCount() - start, 1600u);
}

TEST_F(SimMousePrimitivesTest, TheUsersHeldButtonIsSeenAsThePrimaryButtonDown) {
  for (bool swapped : {false, true}) {
    desktop_.SetButtonsSwapped(swapped);
    const MouseButton primary = swapped ? MouseButton::kRight : MouseButton::kLeft;
    desktop_.UserButton(primary, true);
    EXPECT_TRUE(IsMouseButtonDown(false)) << swapped;
    EXPECT_FALSE(IsMouseButtonDown(true)) << swapped;
    desktop_.UserButton(primary, false);
    EXPECT_FALSE(IsMouseButtonDown(false)) << swapped;
  }
}

}  // namespace
}  // namespace morvane
