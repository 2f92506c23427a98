// The dialog's counters over sequences of board reads, one read at a time.
#include "app/game_stats.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace morvane {
namespace {

const BoardText kGame = "...........X..";  // the game screen, deal control showing
const BoardText kEnd = "....X....X....";   // the end-of-game screen

struct Read {
  BoardText text;
  bool inFront = true;
  bool winMark = false;  // the reader set the win mark for this read
};

struct TallyCase {
  const char* name;
  std::vector<Read> reads;
  int32_t games;
  int32_t wins;
};

void PrintTo(const TallyCase& tallyCase, std::ostream* os) {
  *os << tallyCase.name;
}

class GameStatsReads : public ::testing::TestWithParam<TallyCase> {};

TEST_P(GameStatsReads, CountsEachEndOfGameOnce) {
  GameStats tally;
  bool winMark = false;
  for (const Read& read : GetParam().reads) {
    if (read.winMark) winMark = true;
    tally.Update(read.text, read.inFront, winMark);
  }
  EXPECT_EQ(tally.Games(), GetParam().games);
  EXPECT_EQ(tally.Wins(), GetParam().wins);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, GameStatsReads,
    ::testing::Values(
        TallyCase{"EndReadTenTimesIsOneGame",
                  {{kGame},
                   {kEnd},
                   {kEnd},
                   {kEnd},
                   {kEnd},
                   {kEnd},
                   {kEnd},
                   {kEnd},
                   {kEnd},
                   {kEnd},
                   {kEnd}},
                  1,
                  0},
        TallyCase{"WonThenLost", {{kGame}, {kEnd, true, true}, {kGame}, {kEnd}}, 2, 1},
        TallyCase{"NotRearmedWhileTheGameIsBehind",
                  {{kEnd}, {kGame, false}, {kEnd}, {kGame, true}, {kEnd}},
                  2,
                  0},
        // A win mark seen while counting is not armed never reaches a later count.
        TallyCase{"StaleWinMarkIsDropped", {{kEnd}, {kEnd, true, true}, {kGame}, {kEnd}}, 2, 0}),
    [](const ::testing::TestParamInfo<TallyCase>& info) { return std::string(info.param.name); });

TEST(GameStatsEvents, TellWhenAGameWasCounted) {
  GameStats tally;
  bool winMark = true;
  EXPECT_FALSE(tally.Update(kGame, true, winMark));
  EXPECT_TRUE(tally.Update(kEnd, true, winMark));
  EXPECT_EQ(tally.Wins(), 1);
  EXPECT_FALSE(winMark);
  EXPECT_FALSE(tally.Update(kEnd, true, winMark));
  EXPECT_FALSE(tally.Update(kGame, true, winMark));
  EXPECT_TRUE(tally.Update(kEnd, true, winMark));
  EXPECT_EQ(tally.Games(), 2);
  EXPECT_EQ(tally.Wins(), 1);
}

}  // namespace
}  // namespace morvane
