// Reading and writing boards in the one-line notation used by the tools.
#include "engine/board_notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

TEST(BoardNotationTest, ParsesPilesCardsMarksAndFields) {
  NotatedBoard out;
  std::string error;
  ASSERT_TRUE(ParseBoardNotation("5H 9H | KC |  | AS* .D 5. ; deal bonus=2", out, error)) << error;
  ASSERT_EQ(out.board.piles.size(), 4u);
  EXPECT_EQ(out.board.piles[0].size(), 2u);
  EXPECT_EQ(out.board.piles[1].size(), 1u);
  EXPECT_TRUE(out.board.piles[2].empty());
  ASSERT_EQ(out.board.piles[3].size(), 3u);
  const Card& ace = out.board.piles[3][0];
  EXPECT_EQ(ace.rank, 'A');
  EXPECT_EQ(ace.suit, 'S');
  EXPECT_EQ(ace.marked, 1);
  EXPECT_EQ(ace.x, -1);
  EXPECT_EQ(ace.y, -1);
  EXPECT_EQ(out.board.piles[3][1].rank, '.');
  EXPECT_EQ(out.board.piles[3][1].suit, 'D');
  EXPECT_EQ(out.board.piles[3][2].rank, '5');
  EXPECT_EQ(out.board.piles[3][2].suit, '.');
  EXPECT_EQ(out.board.piles[0][0].rank, '5');  // bottom card first
  EXPECT_EQ(out.board.piles[0][1].rank, '9');
  EXPECT_EQ(out.board.piles[0][0].marked, 0);
  EXPECT_TRUE(out.deal);
  EXPECT_EQ(out.bonus, 2);
}

TEST(BoardNotationTest, FieldsAreOptionalAndSpacingIsFree) {
  struct Case {
    const char* line;
    std::vector<std::size_t> sizes;
    bool deal;
    int32_t bonus;
  };
  const std::vector<Case> cases = {
      {"5H|9H|2S|KC", {1, 1, 1, 1}, false, 0},
      {"|||", {0, 0, 0, 0}, false, 0},
      {"  2H\t3H |4H|  |  ;", {2, 1, 0, 0}, false, 0},
      {"| | | AS ;bonus=3", {0, 0, 0, 1}, false, 3},
      {"TD JD QD KD AD | | | ; bonus=10 deal", {5, 0, 0, 0}, true, 10},
  };
  for (const Case& c : cases) {
    NotatedBoard out;
    std::string error;
    ASSERT_TRUE(ParseBoardNotation(c.line, out, error)) << c.line << ": " << error;
    ASSERT_EQ(out.board.piles.size(), 4u) << c.line;
    for (std::size_t p = 0; p < 4; ++p) EXPECT_EQ(out.board.piles[p].size(), c.sizes[p]) << c.line;
    EXPECT_EQ(out.deal, c.deal) << c.line;
    EXPECT_EQ(out.bonus, c.bonus) << c.line;
  }
}

TEST(BoardNotationTest, BadLinesAreRejectedWithTheProblem) {
  struct Case {
    const char* line;
    const char* problem;  // part of the message
  };
  const std::vector<Case> cases = {
      {"5H | 9H | 2S", "found 3"},
      {"", "found 1"},
      {"5H | 9H | 2S | KC | 3D", "too many piles"},
      {"5H | 9H | 2S | 10C", "'10C'"},
      {"5H | 9H | 2S | 1C", "bad rank"},
      {"5H | 9H | 2S | KX", "bad suit"},
      {"5h | 9H | 2S | KC", "bad suit"},
      {"5H | 9H | 2S | K", "'K'"},
      {"5H | 9H | 2S | A*S", "'A*S'"},
      {"5H | 9H | 2S | AS**", "'AS**'"},
      {"5H | 9H | 2S | KC ; dela", "unknown field 'dela'"},
      {"5H | 9H | 2S | KC ; bonus=", "bad bonus"},
      {"5H | 9H | 2S | KC ; bonus=-1", "bad bonus"},
      {"5H | 9H | 2S | KC ; bonus=x", "bad bonus"},
      {"5H | 9H | 2S | KC ; bonus=100", "bad bonus"},
      {"5H | 9H | 2S | KC ; bonus=99999999999999999999", "bad bonus"},
      {"5H | 9H | 2S | KC ; deal; bonus=1", "unknown field 'deal;'"},
  };
  for (const Case& c : cases) {
    NotatedBoard out;
    std::string error;
    EXPECT_FALSE(ParseBoardNotation(c.line, out, error)) << c.line;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.line << " -> " << error;
  }
}

TEST(BoardNotationTest, AtMostOneDeckOfCards) {
  std::string line;
  for (int pile = 0; pile < 4; ++pile) {
    if (pile > 0) line += " | ";
    for (int card = 0; card < 13; ++card) line += "2S ";
  }
  NotatedBoard out;
  std::string error;
  EXPECT_TRUE(ParseBoardNotation(line, out, error)) << error;
  EXPECT_FALSE(ParseBoardNotation(line + "3S", out, error));
  EXPECT_NE(error.find("52"), std::string::npos) << error;
}

TEST(BoardNotationTest, FormatsTheCanonicalFormAndReadsItBack) {
  struct Case {
    const char* line;
    const char* canonical;
  };
  const std::vector<Case> cases = {
      {"5H 9H|KC||AS*;deal bonus=0", "5H 9H | KC |  | AS* ; deal bonus=0"},
      {"|||", " |  |  |  ; bonus=0"},
      {"  .. 5.  | .D |2C| KD ; bonus=3", ".. 5. | .D | 2C | KD ; bonus=3"},
  };
  for (const Case& c : cases) {
    NotatedBoard first;
    std::string error;
    ASSERT_TRUE(ParseBoardNotation(c.line, first, error)) << error;
    const std::string text = FormatBoardNotation(first.board, first.deal, first.bonus);
    EXPECT_EQ(text, c.canonical);
    NotatedBoard second;
    ASSERT_TRUE(ParseBoardNotation(text, second, error)) << error;
    EXPECT_TRUE(second.board == first.board);
    for (std::size_t p = 0; p < 4; ++p) {
      for (std::size_t i = 0; i < first.board.piles[p].size(); ++i) {
        EXPECT_EQ(second.board.piles[p][i].marked, first.board.piles[p][i].marked);
      }
    }
    EXPECT_EQ(second.deal, first.deal);
    EXPECT_EQ(second.bonus, first.bonus);
  }
}

TEST(BoardNotationTest, FormatsBoardsOfAnyPileCount) {
  EXPECT_EQ(FormatBoardNotation(Board{}, false, 0), " ; bonus=0");
  Board two;
  two.piles = {{Card(3, 4, 'K', 'H')}, {}};
  EXPECT_EQ(FormatBoardNotation(two, true, 1), "KH |  ; deal bonus=1");
}

}  // namespace
}  // namespace morvane
