// Counting games and wins from the board texts read, one read at a time.
#include "tools/morvane-sim/game_tally.h"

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

class GameTallyTest : public ::testing::TestWithParam<TallyCase> {};

TEST_P(GameTallyTest, CountsEachEndOfGameOnce) {
  GameTally tally;
  bool winMark = false;
  for (const Read& read : GetParam().reads) {
    if (read.winMark) winMark = true;
    tally.Observe(read.text, read.inFront, winMark);
  }
  EXPECT_EQ(tally.Games(), GetParam().games);
  EXPECT_EQ(tally.Wins(), GetParam().wins);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, GameTallyTest,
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

TEST(GameTallyEvents, TellWhichGameWasCounted) {
  GameTally tally;
  bool winMark = true;
  EXPECT_EQ(tally.Observe(kGame, true, winMark), GameTally::Event::kNone);
  EXPECT_EQ(tally.Observe(kEnd, true, winMark), GameTally::Event::kWon);
  EXPECT_FALSE(winMark);
  EXPECT_EQ(tally.Observe(kEnd, true, winMark), GameTally::Event::kNone);
  EXPECT_EQ(tally.Observe(kGame, true, winMark), GameTally::Event::kNone);
  EXPECT_EQ(tally.Observe(kEnd, true, winMark), GameTally::Event::kLost);
}

}  // namespace
}  // namespace morvane
