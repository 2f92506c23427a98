#include "input/mouse_input.h"

#include <gtest/gtest.h>

#include "platform/port.h"
#include "tests/input/recording_platform.h"

namespace morvane {
namespace {

constexpr WindowHandle kGame = 0x2040;
constexpr WindowHandle kGone = 0x2041;

class MouseInputTest : public ::testing::Test {
 protected:
  void SetUp() override { platform.windows[kGame] = Rect{300, 150, 1148, 750}; }

  RecordingPlatform platform;
  ScopedPlatform use{platform};
};

TEST_F(MouseInputTest, ButtonDownFollowsTheSwapSetting) {
  struct Case {
    bool swapped, leftHeld, rightHeld, secondary, expected;
  };
  const Case cases[] = {
      {false, true, false, false, true},   {false, true, false, true, false},
      {false, false, true, false, false},  {false, false, true, true, true},
      {true, true, false, false, false},   {true, true, false, true, true},
      {true, false, true, false, true},    {true, false, true, true, false},
      {false, false, false, false, false}, {true, true, true, true, true},
  };
  for (const Case& c : cases) {
    platform.swapped = c.swapped;
    platform.held[MouseButton::kLeft] = c.leftHeld;
    platform.held[MouseButton::kRight] = c.rightHeld;
    platform.held[MouseButton::kMiddle] = true;  // never asked about
    EXPECT_EQ(IsMouseButtonDown(c.secondary), c.expected)
        << "swapped " << c.swapped << " left " << c.leftHeld << " right " << c.rightHeld
        << " secondary " << c.secondary;
  }
}

TEST_F(MouseInputTest, ExchangeSwappedButtonsOnlyTouchesPrimaryAndSecondary) {
  for (int32_t button : {0, 1, 2, 3, -1}) EXPECT_EQ(ExchangeSwappedButtons(button), button);
  platform.swapped = true;
  EXPECT_EQ(ExchangeSwappedButtons(0), 1);
  EXPECT_EQ(ExchangeSwappedButtons(1), 0);
  EXPECT_EQ(ExchangeSwappedButtons(2), 2);
  EXPECT_EQ(ExchangeSwappedButtons(3), 3);
}

TEST_F(MouseInputTest, CursorMovesLandOnTheExactScreenPixel) {
  MoveCursorTo(1919, 1079);
  MoveCursorTo(0, 0);
  MoveCursorTo(1, 1);
  EXPECT_EQ(platform.Moves(), (std::vector<Point>{{1919, 1079}, {0, 0}, {1, 1}}));
}

TEST_F(MouseInputTest, WindowPointsAreOffsetByTheWindowsTopLeftCorner) {
  Point p{10, 20};
  WindowPointToScreen(kGame, p);
  EXPECT_EQ(p, (Point{310, 170}));

  platform.windows[kGame] = Rect{-8, -30, 840, 570};  // partly off the screen
  p = {10, 20};
  WindowPointToScreen(kGame, p);
  EXPECT_EQ(p, (Point{2, -10}));

  p = {10, 20};
  WindowPointToScreen(kGone, p);
  EXPECT_EQ(p, (Point{10, 20}));
}

TEST_F(MouseInputTest, InsideWindowCountsTheRightAndBottomEdges) {
  // The window is 848 x 600.
  struct Case {
    int32_t x, y;
    bool inside;
  };
  const Case cases[] = {
      {0, 0, true},     {848, 600, true},  {848, 0, true},  {0, 600, true},
      {849, 0, false},  {0, 601, false},   {-1, 0, false},  {0, -1, false},
      {424, 300, true}, {849, 601, false}, {-1, -1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsInsideWindow(kGame, c.x, c.y), c.inside) << c.x << "," << c.y;
  }
  EXPECT_FALSE(IsInsideWindow(kGone, 0, 0));
  EXPECT_TRUE(platform.events.empty());
}

}  // namespace
}  // namespace morvane
