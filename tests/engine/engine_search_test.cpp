// Engine::Search and Engine::Evaluate read the deal position of the engine's board text and its
// abort flag, and leave the board and the bonus count as they found them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/board_notation.h"
#include "engine/engine.h"
#include "engine/engine_state.h"

namespace morvane {
namespace {

class EngineSearchTest : public ::testing::Test {
 protected:
  static Board Parse(const std::string& line) {
    NotatedBoard notated;
    std::string error;
    EXPECT_TRUE(ParseBoardNotation(line, notated, error)) << error;
    return notated.board;
  }
  static void SetDealText(const BoardText& text) { EngineGlobals().engineBoardText = text; }
  static BoardText DealShowing() {
    BoardText text = EmptyBoardText();
    text[kDealPosition] = 'X';
    return text;
  }
};

TEST_F(EngineSearchTest, DealPositionDecidesBonusUse) {
  Engine engine;
  const Board original = Parse("5H AS* |  | 2C | KD");
  struct Case {
    BoardText text;
    std::vector<int32_t> path;
  };
  // A text too short to hold the deal position reads as '.'.
  for (const Case& c : {Case{DealShowing(), {1, 0}}, Case{EmptyBoardText(), {1, 0, 4, 0}},
                        Case{"XXXXXXXXXX", {1, 0, 4, 0}}}) {
    SetDealText(c.text);
    Board board = original;
    int32_t bonus = 0;
    MovePath path = {9, 9, 9};
    engine.Search(board, path, bonus);
    EXPECT_EQ(path, c.path) << c.text;
    EXPECT_EQ(bonus, 0);
    EXPECT_EQ(board, original);
    EXPECT_EQ(board.piles[0][1].marked, 1);
  }
}

TEST_F(EngineSearchTest, NoMoveEmptiesThePath) {
  Engine engine;
  SetDealText(EmptyBoardText());
  Board board = Parse("AS | AH | AD | 5C AC");
  int32_t bonus = 2;
  MovePath path = {3};
  engine.Search(board, path, bonus);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(bonus, 2);
}

TEST_F(EngineSearchTest, AbortSetLeavesPathEmpty) {
  Engine engine;
  SetDealText(EmptyBoardText());
  EngineGlobals().abortSearch = 1;
  Board board = Parse("5H | 9H | 2S | KC");
  int32_t bonus = 0;
  MovePath path;
  engine.Search(board, path, bonus);
  EXPECT_TRUE(path.empty());
}

TEST_F(EngineSearchTest, EvaluateCountsBonusesOnlyWhileDealing) {
  Engine engine;
  const Board board = Parse("5H | 9H | 2S | KC");
  SetDealText(DealShowing());
  EXPECT_EQ(engine.Evaluate(board, 2), 0);
  SetDealText(EmptyBoardText());
  EXPECT_EQ(engine.Evaluate(board, 2), 4);
}

}  // namespace
}  // namespace morvane
