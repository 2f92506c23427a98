#include "ui/bitmap_button.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Under = ButtonPointer::Under;

TEST(BitmapButtonTest, PressedWinsOverHotAndHotOverDisabled) {
  struct Case {
    bool selected, hot, disabled;
    CBitmapBtn::Image expected;
  };
  const Case cases[] = {
      {false, false, false, CBitmapBtn::kNormal}, {false, true, false, CBitmapBtn::kHot},
      {true, true, false, CBitmapBtn::kPressed},  {true, false, true, CBitmapBtn::kPressed},
      {false, true, true, CBitmapBtn::kHot},      {false, false, true, CBitmapBtn::kDisabled}};
  for (const Case& c : cases) {
    EXPECT_EQ(CBitmapBtn::ChooseImage(c.selected, c.hot, c.disabled), c.expected)
        << c.selected << c.hot << c.disabled;
  }
  CBitmapBtn button;
  button.SetHot(true);
  button.SetBitmaps(button_bitmaps::kShowHint);
  EXPECT_FALSE(button.IsHot());  // a new set starts cold
}

TEST(BitmapButtonTest, TheDefaultButtonStartsHot) {
  CBitmapBtn plain, preferred;
  plain.OnAttach(false);
  preferred.OnAttach(true);
  EXPECT_FALSE(plain.IsHot());
  EXPECT_TRUE(preferred.IsHot());
}

struct MoveCase {
  const char* name;
  bool hotBefore;
  ButtonPointer pointer;
  bool hotAfter;
  ButtonActions actions;
};

class BitmapButtonMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(BitmapButtonMoveTest, HotTrackingFollowsThePointer) {
  const MoveCase& c = GetParam();
  CBitmapBtn button;
  button.SetHot(c.hotBefore);
  EXPECT_EQ(button.OnMouseMove(c.pointer), c.actions);
  EXPECT_EQ(button.IsHot(), c.hotAfter);
}

// Fields of ButtonPointer: left down, holds capture, active window, parent, window under pointer.
INSTANTIATE_TEST_SUITE_P(Moves, BitmapButtonMoveTest,
                         ::testing::Values(MoveCase{"EnteringTakesTheCapture",
                                                    false,
                                                    {false, false, true, true, Under::kThisButton},
                                                    true,
                                                    {true, false, true}},
                                           MoveCase{"DraggingInFromElsewhereDoesNothing",
                                                    false,
                                                    {true, false, true, true, Under::kThisButton},
                                                    false,
                                                    {}},
                                           MoveCase{"NoActiveWindowDoesNotTurnHot",
                                                    false,
                                                    {false, false, false, true, Under::kThisButton},
                                                    false,
                                                    {}},
                                           MoveCase{"StayingOverTheButtonKeepsItHot",
                                                    true,
                                                    {false, true, true, true, Under::kThisButton},
                                                    true,
                                                    {}},
                                           MoveCase{"LeavingTurnsColdAndReleases",
                                                    true,
                                                    {false, true, true, true, Under::kOtherWindow},
                                                    false,
                                                    {false, true, true}},
                                           MoveCase{"LeavingWithTheButtonDownKeepsTheCapture",
                                                    true,
                                                    {true, true, true, true, Under::kOtherWindow},
                                                    false,
                                                    {false, false, true}},
                                           MoveCase{"OffEveryWindowChangesNothing",
                                                    true,
                                                    {false, true, true, true, Under::kNothing},
                                                    true,
                                                    {}}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(BitmapButtonTest, LosingTheCaptureOrTheFocus) {
  CBitmapBtn button;
  EXPECT_EQ(button.OnCaptureChanged(), ButtonActions{});
  button.SetHot(true);
  EXPECT_EQ(button.OnCaptureChanged(), (ButtonActions{false, true, true}));
  EXPECT_TRUE(button.IsHot());
  EXPECT_EQ(button.OnKillFocus(), (ButtonActions{false, false, true}));
  EXPECT_FALSE(button.IsHot());
}

}  // namespace
}  // namespace morvane
