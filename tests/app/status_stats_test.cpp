#include <gtest/gtest.h>

#include <string>

#include "app/dialog_layout.h"
#include "app/game_stats.h"
#include "app/player_dlg.h"
#include "app/status_texts.h"
#include "ui/bitmap_button.h"

namespace morvane {
namespace {

TEST(StatusTexts, CountersAndScreenLine) {
  EXPECT_EQ(GamesText(0), "Games: 0");
  EXPECT_EQ(WinsText(17), "Wins: 17");
  EXPECT_EQ(ScreenText(4, 120, -3), "Screen: 4:120,-3");
}

TEST(StatusTexts, ElapsedCountsHoursPastADay) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},
      {59, "00:00:59"},
      {3661, "01:01:01"},
      {86399, "23:59:59"},
      {86400 + 5, "24:00:05"},
      {25 * 3600, "25:00:00"},
      {-30, "00:00:00"},
      {27 * 3600 + 14 * 60 + 5, "27:14:05"},
      {100 * 3600 + 1, "100:00:01"},
  };
  for (const auto& c : cases) EXPECT_EQ(ElapsedText(c.seconds), c.text) << c.seconds;
}

TEST(PlayTimeTable, DelaysByIndex) {
  const struct {
    int32_t playTime;
    uint32_t ms;
  } cases[] = {{0, 3600000u},  {1, 7200000u}, {2, 14400000u}, {3, 28800000u}, {4, 57600000u},
               {5, 86400000u}, {6, 0u},       {-1, 0u},       {7, 0u}};
  for (const auto& c : cases) EXPECT_EQ(PlayTimeLimitMs(c.playTime), c.ms) << c.playTime;
}

const BoardText kGameText = "ABCD....DA....";

BoardText EndOfGame() {
  BoardText text(14, '.');
  text[kEndOfGameTextPosition] = 'X';
  return text;
}

TEST(GameStats, EndOfGameReadManyTimesCountsOnce) {
  GameStats stats;
  bool winMark = false;
  EXPECT_TRUE(stats.Update(EndOfGame(), true, winMark));
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(stats.Update(EndOfGame(), true, winMark));
  EXPECT_EQ(stats.Games(), 1);
  EXPECT_EQ(stats.Wins(), 0);
}

TEST(GameStats, RearmedOnlyByAnotherScreenWithTheGameInFront) {
  GameStats stats;
  bool winMark = false;
  stats.Update(EndOfGame(), true, winMark);
  // A new game behind another window does not arm the count.
  stats.Update(kGameText, false, winMark);
  EXPECT_FALSE(stats.Update(EndOfGame(), true, winMark));
  EXPECT_EQ(stats.Games(), 1);
  stats.Update(kGameText, true, winMark);
  EXPECT_TRUE(stats.Update(EndOfGame(), false, winMark));
  EXPECT_EQ(stats.Games(), 2);
}

TEST(GameStats, WinThenLossAndUncountedMarksAreDropped) {
  GameStats stats;
  bool winMark = true;
  EXPECT_TRUE(stats.Update(EndOfGame(), true, winMark));
  EXPECT_EQ(stats.Wins(), 1);
  EXPECT_FALSE(winMark);
  // A mark seen on an end-of-game read that is not counted must not reach the next count.
  winMark = true;
  stats.Update(EndOfGame(), true, winMark);
  EXPECT_FALSE(winMark);
  stats.Update(kGameText, true, winMark);
  EXPECT_TRUE(stats.Update(EndOfGame(), true, winMark));
  EXPECT_EQ(stats.Games(), 2);
  EXPECT_EQ(stats.Wins(), 1);
  // A mark outside the end-of-game screen is left to the reader.
  winMark = true;
  stats.Update(kGameText, true, winMark);
  EXPECT_TRUE(winMark);
}

TEST(DialogLayout, WindowGrowsWithTheResolution) {
  const Size skin{227, 328};
  EXPECT_FALSE(LayoutForResolution(192, skin).has_value());
  EXPECT_FALSE(LayoutForResolution(193, skin).has_value());
  const struct {
    int32_t dpiSum;
    Size window;
  } cases[] = {{194, {233, 387}}, {240, {233, 387}}, {242, {233, 396}},
               {289, {233, 396}}, {290, {233, 455}}, {384, {233, 455}}};
  for (const auto& c : cases) {
    const auto layout = LayoutForResolution(c.dpiSum, skin);
    ASSERT_TRUE(layout.has_value()) << c.dpiSum;
    EXPECT_EQ(layout->window, c.window) << c.dpiSum;
    EXPECT_EQ(layout->boardDisplay, (Rect{8, 11, 228, 191}));
  }
  EXPECT_EQ(ButtonPlace(kAutoPlayButton), (Point{121, 233}));
  EXPECT_EQ(ButtonPlace(kPlayHintButton), (Point{10, 268}));
}

}  // namespace
}  // namespace morvane
