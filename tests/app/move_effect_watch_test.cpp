// The move-effect watch on its own: when a move played on a board that stays as it was may be
// tried again, and when the watch gives up.
#include "app/move_effect_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

using Verdict = MoveEffectWatch::Verdict;

PlayedPosition Position(char mark) {
  PlayedPosition position;
  position.text = EmptyBoardText();
  position.text[0] = mark;
  return position;
}

PlayedMove Move(int32_t code, Point from = {10, 20}) {
  return {{code}, from, {-1, -1}};
}

// One step: at `tick`, what the watch says before the move; when it says play, the move is
// played with `presses` presses.
struct Step {
  uint32_t tick;
  Verdict expected;
  int32_t presses = 1;
};

// The same move on the same board, tried at the given moments.
void Replay(const std::vector<Step>& steps) {
  MoveEffectWatch watch;
  const PlayedPosition board = Position('X');
  const PlayedMove move = Move(13);
  for (const Step& step : steps) {
    SCOPED_TRACE("at " + std::to_string(step.tick));
    EXPECT_EQ(watch.Before(board, move, step.tick), step.expected);
    if (step.expected == Verdict::kPlay) watch.Played(board, move, step.tick, step.presses);
  }
}

TEST(MoveEffectWatch, TriesAgainAfterGrowingPausesThenGivesUp) {
  Replay({{0, Verdict::kPlay},
          {500, Verdict::kWait},
          {1499, Verdict::kWait},
          {1500, Verdict::kPlay},
          {4000, Verdict::kWait},
          {4500, Verdict::kPlay},
          {9499, Verdict::kWait},
          {9500, Verdict::kPlay},
          {16500, Verdict::kPlay},
          {25000, Verdict::kWait},
          {25500, Verdict::kPlay},
          {35499, Verdict::kWait},
          {35500, Verdict::kGiveUp}});
}

TEST(MoveEffectWatch, TriesThatPressTwiceRunOutOfPressesFirst) {
  // 3 + 3 + 3 + 3 = 12 presses in four tries; a fifth would go past the budget.
  Replay({{0, Verdict::kPlay, 3},
          {1500, Verdict::kPlay, 3},
          {4500, Verdict::kPlay, 3},
          {9500, Verdict::kPlay, 3},
          {16500, Verdict::kWait},
          {19500, Verdict::kGiveUp}});
}

TEST(MoveEffectWatch, WorstCaseStaysWithinTwelvePressesAndSixtySeconds) {
  for (const int32_t presses : {1, 2, 3, 4}) {
    MoveEffectWatch watch;
    const PlayedPosition board = Position('X');
    const PlayedMove move = Move(13);
    int32_t total = 0;
    uint32_t tick = 0;
    for (;; tick += 100) {
      const Verdict verdict = watch.Before(board, move, tick);
      if (verdict == Verdict::kGiveUp) break;
      if (verdict == Verdict::kPlay) {
        watch.Played(board, move, tick, presses);
        total += presses;
      }
      ASSERT_LT(tick, 120000u);
    }
    EXPECT_LE(total, MoveEffectWatch::kPressBudget) << presses << " presses a try";
    EXPECT_LE(tick, 50000u) << presses << " presses a try";
  }
}

TEST(MoveEffectWatch, ABoardThatChangesOrAnotherMoveStartsAfresh) {
  MoveEffectWatch watch;
  const PlayedPosition board = Position('X');
  watch.Played(board, Move(13), 0, 1);
  EXPECT_EQ(watch.Before(board, Move(13), 100), Verdict::kWait);
  // Another move on the same board, or the same move with other points, is played at once.
  EXPECT_EQ(watch.Before(board, Move(5), 100), Verdict::kPlay);
  EXPECT_EQ(watch.Before(board, Move(13, {11, 20}), 100), Verdict::kPlay);
  // A slow repaint: the board read changes at last; the same move on it is a new move.
  watch.Read(Position('Y'), true);
  EXPECT_EQ(watch.Before(board, Move(13), 100), Verdict::kPlay);
  EXPECT_EQ(watch.Retries(), 0);
  EXPECT_EQ(watch.Presses(), 0);
}

// Until a clear read shows a position no try was made on, every try counts against the same
// pauses and presses: reads with a window over the page, a board that comes back to a tried
// position, and other moves made on boards misread under a pop-up prove nothing.
TEST(MoveEffectWatch, OnlyAClearReadOfAnUntriedPositionShowsThatInputWorks) {
  MoveEffectWatch watch;
  const PlayedPosition board = Position('X');
  const PlayedPosition misread = Position('P');
  watch.Played(board, Move(13), 0, 2);
  watch.Read(Position('Q'), false);  // a pop-up over the board
  EXPECT_EQ(watch.Before(board, Move(13), 100), Verdict::kWait);
  // Another move on a board misread under a pop-up is played at once, and counts.
  EXPECT_EQ(watch.Before(misread, Move(5), 200), Verdict::kPlay);
  watch.Played(misread, Move(5), 200, 2);
  EXPECT_EQ(watch.Retries(), 1);
  EXPECT_EQ(watch.Presses(), 4);
  // The pop-up gone: back to the tried board, and the tried misread seen clear, prove nothing.
  watch.Read(board, true);
  watch.Read(misread, true);
  EXPECT_EQ(watch.Presses(), 4);
  EXPECT_EQ(watch.Before(board, Move(13), 1000), Verdict::kPlay);
  watch.Played(board, Move(13), 1000, 2);
  // The same try again waits the pause of the third retry.
  EXPECT_EQ(watch.Before(board, Move(13), 5999), Verdict::kWait);
  EXPECT_EQ(watch.Before(board, Move(13), 6000), Verdict::kPlay);
  watch.Played(board, Move(13), 6000, 2);
  EXPECT_EQ(watch.Before(Position('C'), Move(7), 6100), Verdict::kPlay);
  watch.Played(Position('C'), Move(7), 6100, 2);
  EXPECT_EQ(watch.Presses(), 10);
  // 10 + 2 presses fit the budget once more; then nothing is left, whatever the move.
  EXPECT_EQ(watch.Before(board, Move(9), 6200), Verdict::kPlay);
  watch.Played(board, Move(9), 6200, 2);
  EXPECT_EQ(watch.Before(misread, Move(3), 6300), Verdict::kWait);
  EXPECT_EQ(watch.Before(Position('D'), Move(4), 16199), Verdict::kWait);
  EXPECT_EQ(watch.Before(misread, Move(3), 16200), Verdict::kGiveUp);
  // A clear read of a position no try was made on: input works, all starts afresh.
  watch.Read(Position('Z'), true);
  EXPECT_EQ(watch.Presses(), 0);
  EXPECT_EQ(watch.Before(board, Move(13), 16300), Verdict::kPlay);
}

TEST(MoveEffectWatch, ATryThatPressedNothingIsNoTry) {
  MoveEffectWatch watch;
  const PlayedPosition board = Position('X');
  watch.Played(board, Move(13), 0, 1);
  watch.Played(board, Move(13), 1500, 0);  // abandoned: a window over the page
  EXPECT_EQ(watch.Retries(), 0);
  EXPECT_EQ(watch.Presses(), 1);
  EXPECT_EQ(watch.Before(board, Move(13), 1500), Verdict::kPlay);
}

TEST(MoveEffectWatch, TheTickCounterWrappingAroundChangesNothing) {
  MoveEffectWatch watch;
  const PlayedPosition board = Position('X');
  const uint32_t start = 0xFFFFFF00u;
  watch.Played(board, Move(13), start, 1);
  EXPECT_EQ(watch.Before(board, Move(13), start + 1000), Verdict::kWait);
  EXPECT_EQ(watch.Before(board, Move(13), start + 1500), Verdict::kPlay);
}

}  // namespace
}  // namespace morvane
