#include <gtest/gtest.h>

#include <set>
#include <string>

#include "input/input_random.h"
#include "input/mouse_input.h"
#include "platform/port.h"
#include "tests/input/recording_platform.h"

namespace morvane {
namespace {

using Kind = RecordingPlatform::Kind;
constexpr WindowHandle kGame = 0x2040;
constexpr WindowHandle kScreenWide = 0x2042;
constexpr WindowHandle kGone = 0x2041;

class MouseDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.windows[kGame] = Rect{300, 150, 1148, 750};
    platform.windows[kScreenWide] = Rect{0, 0, 1920, 1080};
    platform.cursor = {5, 6};
  }

  // A drag without restore and without delays of its own.
  bool Drag(WindowHandle window, Point from, Point to, int32_t steps, int32_t button = 0) {
    return DragMouse(window, from.x, from.y, to.x, to.y, steps, button, false, 0, 0, 0, 0);
  }

  RecordingPlatform platform;
  ScopedPlatform use{platform};
};

TEST_F(MouseDragTest, EventsAndSleepsComeInOrder) {
  GlobalInputRandom().Seed(99);
  InputRandom draws = GlobalInputRandom();
  const auto jitter = [&draws](uint32_t delay) {
    return std::to_string(delay + 8 + static_cast<uint32_t>(draws.Next() % 8));
  };
  const std::string step1 = jitter(12);
  const std::string step2 = jitter(12);
  const std::string release = jitter(40);
  const std::string expected = "M 310,170 S 7 L+ M 330,190 S " + step1 + " M 350,210 S " + step2 +
                               " M 370,230 S 100 S " + release + " L- S 25 M 5,6";

  EXPECT_TRUE(DragMouse(kGame, 10, 20, 70, 80, 3, 0, true, 12, 25, 40, 7));
  EXPECT_EQ(platform.Trace(), expected);
  EXPECT_EQ(GlobalInputRandom().Next(), draws.Next()) << "no other numbers drawn";

  platform.events.clear();
  EXPECT_TRUE(DragMouse(kGame, 10, 20, 70, 80, 1, 0, false, 12, 25, 40, 7));
  EXPECT_EQ(platform.Only(Kind::kMove).size(), 2u);
  EXPECT_EQ(platform.events.back().kind, Kind::kButton) << "no restore: ends with the release";
}

TEST_F(MouseDragTest, FifteenStepsMakeFourteenEvenStepsThenTheExactEnd) {
  ASSERT_TRUE(Drag(kGame, {10, 20}, {160, 320}, 15));
  const std::vector<Point> moves = platform.Moves();
  ASSERT_EQ(moves.size(), 16u);
  EXPECT_EQ(moves.front(), (Point{310, 170}));
  for (int32_t i = 1; i <= 14; ++i) {
    EXPECT_EQ(moves[i], (Point{310 + 10 * i, 170 + 20 * i})) << "step " << i;
  }
  EXPECT_EQ(moves.back(), (Point{460, 470}));
  // Pressed at the start, released at the end.
  const auto buttons = platform.Only(Kind::kButton);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].point, (Point{310, 170}));
  EXPECT_EQ(buttons[1].point, (Point{460, 470}));
}

TEST_F(MouseDragTest, StepsRoundInSinglePrecisionWithTheFractionFormedFirst) {
  struct Case {
    Point from, to;
    int32_t steps;
    int32_t step;
    Point expected;
  };
  // Exact arithmetic would give 1360, 1120 and 640; double precision 1249.
  const Case cases[] = {
      {{1600, 1600}, {80, 80}, 19, 3, {1361, 1361}}, {{1600, 1600}, {80, 80}, 19, 6, {1121, 1121}},
      {{1600, 1600}, {80, 80}, 19, 12, {641, 641}},  {{1600, 1600}, {80, 80}, 19, 4, {1280, 1280}},
      {{1500, 10}, {1200, 10}, 6, 5, {1250, 10}},    {{10, 500}, {10, 200}, 6, 5, {10, 250}},
  };
  for (const Case& c : cases) {
    platform.events.clear();
    ASSERT_TRUE(Drag(kScreenWide, c.from, c.to, c.steps));
    const std::vector<Point> moves = platform.Moves();
    ASSERT_EQ(moves.size(), static_cast<std::size_t>(c.steps) + 1);
    EXPECT_EQ(moves[c.step], c.expected) << c.steps << " steps, step " << c.step;
  }
}

TEST_F(MouseDragTest, OneStepOrFewerGoesStraightToTheEnd) {
  for (int32_t steps : {1, 0, -4}) {
    platform.events.clear();
    ASSERT_TRUE(Drag(kGame, {10, 20}, {160, 320}, steps));
    EXPECT_EQ(platform.Moves(), (std::vector<Point>{{310, 170}, {460, 470}})) << steps;
    EXPECT_EQ(platform.Sleeps().size(), 3u) << "press delay, 100 ms, release delay";
  }
}

TEST_F(MouseDragTest, ButtonZeroDragsWithThePrimaryAnyOtherWithTheSecondary) {
  struct Case {
    bool swapped;
    int32_t button;
    MouseButton pressed;
  };
  const Case cases[] = {
      {false, 0, MouseButton::kLeft},  {false, 1, MouseButton::kRight},
      {false, 2, MouseButton::kRight}, {true, 0, MouseButton::kRight},
      {true, 1, MouseButton::kLeft},   {true, 2, MouseButton::kRight},
  };
  for (const Case& c : cases) {
    platform.events.clear();
    platform.swapped = c.swapped;
    ASSERT_TRUE(Drag(kGame, {10, 20}, {30, 40}, 2, c.button));
    const auto buttons = platform.Only(Kind::kButton);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].button, c.pressed) << "swapped " << c.swapped << " button " << c.button;
    EXPECT_EQ(buttons[1].button, c.pressed);
    EXPECT_TRUE(buttons[0].down);
    EXPECT_FALSE(buttons[1].down);
  }
}

TEST_F(MouseDragTest, StepAndReleasePausesCarryEightToFifteenMsOfJitter) {
  std::set<uint32_t> stepPauses;
  std::set<uint32_t> releasePauses;
  for (uint32_t seed = 0; seed < 200; ++seed) {
    platform.events.clear();
    GlobalInputRandom().Seed(seed);
    ASSERT_TRUE(DragMouse(kGame, 10, 20, 160, 320, 5, 0, false, 30, 0, 50, 0));
    const std::vector<uint32_t> sleeps = platform.Sleeps();
    ASSERT_EQ(sleeps.size(), 1u + 4u + 2u);
    for (std::size_t i = 1; i <= 4; ++i) stepPauses.insert(sleeps[i]);
    EXPECT_EQ(sleeps[5], 100u);
    releasePauses.insert(sleeps[6]);
  }
  EXPECT_EQ(stepPauses, (std::set<uint32_t>{38, 39, 40, 41, 42, 43, 44, 45}));
  EXPECT_EQ(releasePauses, (std::set<uint32_t>{58, 59, 60, 61, 62, 63, 64, 65}));
}

TEST_F(MouseDragTest, DeadWindowSendsNothing) {
  GlobalInputRandom().Seed(5);
  InputRandom draws = GlobalInputRandom();
  EXPECT_FALSE(DragMouse(kGone, 10, 20, 160, 320, 15, 0, true, 10, 10, 10, 10));
  EXPECT_TRUE(platform.events.empty());
  EXPECT_EQ(GlobalInputRandom().Next(), draws.Next());
}

}  // namespace
}  // namespace morvane
