#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "input/input_random.h"
#include "input/mouse_input.h"
#include "platform/port.h"
#include "tests/input/recording_platform.h"

namespace morvane {
namespace {

using Kind = RecordingPlatform::Kind;
constexpr WindowHandle kGame = 0x2040;
constexpr WindowHandle kGone = 0x2041;
constexpr InclusiveRect kButtonRect{100, 200, 106, 206};  // game-window coordinates

class MouseClickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.windows[kGame] = Rect{300, 150, 1148, 750};
    platform.cursor = {5, 6};
  }

  RecordingPlatform platform;
  ScopedPlatform use{platform};
};

TEST_F(MouseClickTest, EventsAndSleepsComeInOrder) {
  struct Case {
    bool restore, doubleClick;
  };
  for (const Case& c :
       {Case{true, false}, Case{false, false}, Case{false, true}, Case{true, true}}) {
    platform.events.clear();
    GlobalInputRandom().Seed(4242);
    InputRandom draws = GlobalInputRandom();
    const int32_t x = 400 + draws.Next() % 6;
    const int32_t y = 350 + draws.Next() % 6;
    const std::string press = "L+ S " + std::to_string(30 + draws.Next() % 8) + " L-";
    std::string expected = "M " + std::to_string(x) + "," + std::to_string(y) + " S 5 " + press;
    if (c.doubleClick) expected += " S 10 L+ S " + std::to_string(30 + draws.Next() % 8) + " L-";
    if (c.restore) expected += " S 20 M 5,6";

    platform.cursor = {5, 6};
    EXPECT_TRUE(ClickInRectEx(kGame, kButtonRect, 0, c.restore, c.doubleClick, 20, 5, 30));
    EXPECT_EQ(platform.Trace(), expected) << "restore " << c.restore << " double " << c.doubleClick;
    EXPECT_EQ(GlobalInputRandom().Next(), draws.Next()) << "no other numbers drawn";
  }
}

TEST_F(MouseClickTest, ClickInRectIsASingleClick) {
  GlobalInputRandom().Seed(77);
  ASSERT_TRUE(ClickInRect(kGame, kButtonRect, 0, false, 20, 5, 30));
  const std::string single = platform.Trace();
  platform.events.clear();
  GlobalInputRandom().Seed(77);
  ASSERT_TRUE(ClickInRectEx(kGame, kButtonRect, 0, false, false, 20, 5, 30));
  EXPECT_EQ(platform.Trace(), single);
}

TEST_F(MouseClickTest, SwapExchangesPrimaryAndSecondaryButNeverMiddle) {
  struct Case {
    bool swapped;
    int32_t button;
    MouseButton pressed;
  };
  const Case cases[] = {
      {false, 0, MouseButton::kLeft},   {false, 1, MouseButton::kRight},
      {false, 2, MouseButton::kMiddle}, {false, 5, MouseButton::kRight},
      {true, 0, MouseButton::kRight},   {true, 1, MouseButton::kLeft},
      {true, 2, MouseButton::kMiddle},  {true, 5, MouseButton::kRight},
  };
  for (const Case& c : cases) {
    platform.events.clear();
    platform.swapped = c.swapped;
    ASSERT_TRUE(ClickInRect(kGame, kButtonRect, c.button, false, 0, 0, 0));
    const auto buttons = platform.Only(Kind::kButton);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].button, c.pressed) << "swapped " << c.swapped << " button " << c.button;
    EXPECT_EQ(buttons[1].button, c.pressed);
    EXPECT_TRUE(buttons[0].down);
    EXPECT_FALSE(buttons[1].down);
  }
}

TEST_F(MouseClickTest, PointsCoverTheRectangleButNotItsRightAndBottomEdgeAndHoldsJitter) {
  std::set<std::pair<int32_t, int32_t>> points;
  std::set<uint32_t> holds;
  for (uint32_t seed = 0; seed < 3000; ++seed) {
    platform.events.clear();
    GlobalInputRandom().Seed(seed);
    ASSERT_TRUE(ClickInRect(kGame, kButtonRect, 0, false, 0, 0, 30));
    const auto buttons = platform.Only(Kind::kButton);
    ASSERT_EQ(buttons.size(), 2u);
    const Point at = buttons[0].point;
    ASSERT_EQ(buttons[1].point, at);
    ASSERT_GE(at.x, 400);
    ASSERT_LE(at.x, 405);
    ASSERT_GE(at.y, 350);
    ASSERT_LE(at.y, 355);
    points.insert({at.x, at.y});
    const uint32_t hold = buttons[1].at - buttons[0].at;
    ASSERT_GE(hold, 30u);
    ASSERT_LE(hold, 37u);
    holds.insert(hold);
  }
  EXPECT_EQ(points.size(), 36u);
  EXPECT_EQ(holds.size(), 8u);
}

TEST_F(MouseClickTest, ClicksFollowAWindowThatMoved) {
  GlobalInputRandom().Seed(3);
  ASSERT_TRUE(ClickInRect(kGame, kButtonRect, 0, false, 0, 0, 0));
  const Point first = platform.Moves().at(0);
  platform.events.clear();
  platform.windows[kGame] = Rect{0, 0, 848, 600};
  GlobalInputRandom().Seed(3);
  ASSERT_TRUE(ClickInRect(kGame, kButtonRect, 0, false, 0, 0, 0));
  EXPECT_EQ(platform.Moves().at(0), (Point{first.x - 300, first.y - 150}));
}

TEST_F(MouseClickTest, DeadWindowSendsNothingButUsesUpThePointsNumbers) {
  GlobalInputRandom().Seed(11);
  InputRandom draws = GlobalInputRandom();
  EXPECT_FALSE(ClickInRectEx(kGone, kButtonRect, 0, true, true, 20, 5, 30));
  EXPECT_TRUE(platform.events.empty());
  draws.Next();
  draws.Next();
  EXPECT_EQ(GlobalInputRandom().Next(), draws.Next());
}

TEST_F(MouseClickTest, RectangleWithoutWidthOrHeightIsClickedAtItsLeftTopEdge) {
  struct Case {
    InclusiveRect rect;
    int32_t minX, maxX, minY, maxY;
  };
  const Case cases[] = {
      {{100, 200, 100, 200}, 400, 400, 350, 350}, {{100, 200, 90, 190}, 400, 400, 350, 350},
      {{100, 200, 100, 206}, 400, 400, 350, 355}, {{100, 200, 106, 200}, 400, 405, 350, 350},
      {{100, 200, 101, 201}, 400, 400, 350, 350},
  };
  for (const Case& c : cases) {
    for (uint32_t seed = 0; seed < 50; ++seed) {
      platform.events.clear();
      GlobalInputRandom().Seed(seed);
      ASSERT_TRUE(ClickInRect(kGame, c.rect, 0, false, 0, 0, 0));
      const Point at = platform.Only(Kind::kButton).at(0).point;
      EXPECT_GE(at.x, c.minX);
      EXPECT_LE(at.x, c.maxX);
      EXPECT_GE(at.y, c.minY);
      EXPECT_LE(at.y, c.maxY);
    }
  }
}

}  // namespace
}  // namespace morvane
