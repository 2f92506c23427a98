// The move search and the position score: worked boards and rule cases, checked on the
// production search and on the step-by-step reference search alike.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/board_notation.h"
#include "engine/literal_search.h"
#include "engine/search.h"

namespace morvane {
namespace {

Board Parse(const std::string& line) {
  NotatedBoard notated;
  std::string error;
  EXPECT_TRUE(ParseBoardNotation(line, notated, error)) << line << ": " << error;
  return notated.board;
}

struct EvaluateCase {
  const char* name;
  const char* board;
  int32_t bonus;
  bool deal;
  int32_t score;
};

class EvaluateTest : public ::testing::TestWithParam<EvaluateCase> {};

TEST_P(EvaluateTest, ScoresPosition) {
  const EvaluateCase& c = GetParam();
  const Board board = Parse(c.board);
  EXPECT_EQ(EvaluateBoard(board, c.bonus, c.deal), c.score);
  EXPECT_EQ(LiteralEvaluate(board, c.bonus, c.deal), c.score);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, EvaluateTest,
    ::testing::Values(
        EvaluateCase{"FourAcesAlone", "AS | AH | AD | AC", 0, false, 0},
        EvaluateCase{"AceOverFive", "AS | AH | AD | 5C AC", 0, false, 502},
        EvaluateCase{"MarkedAceOverFive", "AS | AH | AD | 5C AC*", 0, false, 2},
        // A marked bottom Ace still counts as a bottom Ace, but not as an unmarked Ace.
        EvaluateCase{"MarkedBottomAces", "AS* | AH* | AD | AC", 0, false, 0},
        // The lowest unmarked Ace of a pile decides; a marked one below it is passed over.
        EvaluateCase{"MarkedAceUnderUnmarked", "AS | AH | AD | AC* 5C AC", 0, false, 502},
        EvaluateCase{"AceInTwoPiles", "AS 2S | 3H AH | 4D | 5C", 0, false, 5},
        EvaluateCase{"DealShowsCountsBonuses", "5H | 9H | 2S | KC", 3, true, -2},
        EvaluateCase{"NoDealIgnoresBonuses", "5H | 9H | 2S | KC", 3, false, 4},
        EvaluateCase{"EmptyBoardPiles", " |  |  | ", 2, true, -4}),
    [](const ::testing::TestParamInfo<EvaluateCase>& info) { return info.param.name; });

TEST(EvaluateTest, BoardWithoutPilesScoresZero) {
  EXPECT_EQ(EvaluateBoard(Board{}, 0, false), 0);
  EXPECT_EQ(LiteralEvaluate(Board{}, 0, false), 0);
}

struct SearchCase {
  const char* name;
  const char* board;
  int32_t bonus;
  bool deal;
  std::vector<int32_t> path;
  int32_t score;
  int32_t bestBonus;
};

class SearchTest : public ::testing::TestWithParam<SearchCase> {
 protected:
  std::atomic<uint8_t> abort_{0};
};

void ExpectResult(const SearchResult& r, const SearchCase& c, const char* which) {
  EXPECT_EQ(r.path, c.path) << which;
  EXPECT_EQ(r.bestScore, c.score) << which;
  EXPECT_EQ(r.bestBonusCount, c.bestBonus) << which;
  EXPECT_FALSE(r.aborted) << which;
}

TEST_P(SearchTest, FindsBestPath) {
  const SearchCase& c = GetParam();
  const Board original = Parse(c.board);
  Board board = original;
  ExpectResult(SearchBestPath(board, c.bonus, c.deal, abort_), c, "production");
  ExpectResult(LiteralSearchBestPath(board, c.bonus, c.deal, abort_), c, "reference");
  // Restored exactly, marks included.
  ASSERT_EQ(board, original);
  for (std::size_t p = 0; p < board.piles.size(); ++p) {
    for (std::size_t i = 0; i < board.piles[p].size(); ++i) {
      EXPECT_EQ(board.piles[p][i].marked, original.piles[p][i].marked);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SearchTest,
    ::testing::Values(
        SearchCase{"OneDiscard", "5H | 9H | 2S | KC", 0, false, {0}, 3, 0},
        // Discards first; the equally scored move of 5S into pile 3 comes later and loses.
        SearchCase{
            "DiscardsBeforeEmptyPile", "KH 2H | 3H | 4S 5S | ", 0, false, {0, 1, 1, 2, 2}, 2, 0},
        SearchCase{"MarkedAceEarnsBonusWhileDealing", "5H AS* |  | 2C | KD", 0, true, {1, 0}, 1, 1},
        SearchCase{"EarnedBonusRemovesCard", "5H AS* |  | 2C | KD", 0, false, {1, 0, 4, 0}, 2, 0},
        SearchCase{"NoLegalMove", "AS | AH | AD | 5C AC", 0, false, {}, kNoScore, 0},
        SearchCase{"NothingMatches", "5H | 9S | 2C | KD", 0, false, {}, kNoScore, 0},
        // Equal outcomes: the path met first in loop order stays.
        SearchCase{"TieKeepsFirst", "5H | 9H | 4S | KS", 0, false, {0, 2}, 2, 0},
        // Equal scores, unequal bonus counts: the later position, which earned a bonus by moving
        // the marked Ace of Diamonds into pile 0, beats the earlier one that moved the Ace of
        // Clubs.
        SearchCase{
            "MoreBonusesWinTie", "KC | AH AC AD | AC* AD* | ", 0, false, {3, 1, 0, 0, 2}, 1, 1},
        SearchCase{"BonusRemovalTieKeepsFirst", "5H | 9C | 2S | KD", 1, false, {4, 0}, 3, 0},
        SearchCase{"NoBonusRemovalWhileDealing", "5H | 9C | 2S | KD", 2, true, {}, kNoScore, 0},
        SearchCase{"BonusNeverRemovesAce", "AH | 9C | 2S | KD", 1, false, {4, 1}, 2, 0},
        // The position right after a marked-card move is not scored: moving the Ace into
        // pile 1 (score 2) is not recorded; the same score is recorded only one move later.
        SearchCase{"MarkedMoveNotScored", "AS* |  | 2D | KC", 0, false, {0, 2, 0, 2}, 2, 0},
        // Eleven moves at most: the twelfth discard, which would score 0, is never made; the
        // eleventh is still scored.
        SearchCase{"DepthLimit", "KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H | AH |  | ", 0, false,
                   std::vector<int32_t>(11, 0), 1, 0},
        // Unrecognised ranks and suits never take part in a discard; a bonus may remove them.
        SearchCase{"UnrecognisedCards", ".H | 9H | 5. | K.", 1, false, {4, 0}, 3, 0}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

TEST(SearchEdgeTest, BoardWithoutPilesHasNoMove) {
  std::atomic<uint8_t> abort{0};
  Board board;
  const SearchResult fast = SearchBestPath(board, 2, false, abort);
  EXPECT_TRUE(fast.path.empty());
  EXPECT_EQ(fast.bestScore, kNoScore);
  const SearchResult literal = LiteralSearchBestPath(board, 2, false, abort);
  EXPECT_TRUE(literal.path.empty());
  EXPECT_EQ(literal.bestScore, kNoScore);
}

TEST(SearchEdgeTest, AbortBeforeStartLeavesPathEmpty) {
  std::atomic<uint8_t> abort{1};
  Board board = Parse("2H 6H TH AH | 3H 7H JH | 4H 8H QH | 5H 9H KH");
  for (const SearchResult& r :
       {SearchBestPath(board, 0, false, abort), LiteralSearchBestPath(board, 0, false, abort)}) {
    EXPECT_TRUE(r.path.empty());
    EXPECT_EQ(r.bestScore, kNoScore);
    EXPECT_EQ(r.visitedPositions, 0u);
    EXPECT_TRUE(r.aborted);
  }
}

// A stopped reference search still makes and scores the remaining moves of the running loops,
// without descending: stopped after its first move, it scores every first move only.
TEST(SearchEdgeTest, StoppedReferenceSearchFinishesItsLoops) {
  std::atomic<uint8_t> abort{0};
  Board board = Parse("KH 2H | 3H | 4S 5S | ");
  const SearchResult r = LiteralSearchBestPath(board, 0, false, abort, 0);
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(r.path, std::vector<int32_t>({0}));
  EXPECT_EQ(r.bestScore, 4);
  EXPECT_EQ(r.visitedPositions, 2u);  // the discard of 2H, met from both orders of the pair
}

// The production search keeps exploring each distinct move once and each position once per
// bonus count and depth: on a long run of one suit it makes a tiny fraction of the moves the
// reference search makes, and still gives the same answer.
TEST(SearchEdgeTest, SameRunBoardWithFarFewerMoves) {
  std::atomic<uint8_t> abort{0};
  Board board = Parse("2H 6H | 3H 7H | 4H 8H | 5H AH");
  const SearchResult fast = SearchBestPath(board, 0, false, abort);
  const SearchResult literal = LiteralSearchBestPath(board, 0, false, abort);
  EXPECT_EQ(fast.path, literal.path);
  EXPECT_EQ(fast.bestScore, literal.bestScore);
  EXPECT_EQ(fast.bestBonusCount, literal.bestBonusCount);
  EXPECT_LT(fast.visitedPositions * 1000, literal.visitedPositions);
}

}  // namespace
}  // namespace morvane
