// The production search against the step-by-step reference search on many seeded random boards:
// the same path, best score and best bonus count on every one.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/board_notation.h"
#include "engine/literal_search.h"
#include "engine/search.h"
#include "tests/engine/random_board.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MORVANE_SLOW_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define MORVANE_SLOW_BUILD 1
#endif
#endif

namespace morvane {
namespace {

// Ten thousand boards in all; a twentieth of them in sanitizer builds.
#ifdef MORVANE_SLOW_BUILD
constexpr int kBoardScale = 1;
#else
constexpr int kBoardScale = 20;
#endif

std::string Describe(const testing::RandomPosition& p) {
  std::string text = FormatBoardNotation(p.board, p.dealShows, p.bonusCount);
  for (const Pile& pile : p.board.piles) {
    for (const Card& card : pile) {
      if (card.marked != 0 && card.rank != 'A') text += " (a marked non-Ace is present)";
    }
  }
  return text;
}

// The reference search explores every order of every move; a few random boards take it seconds.
// It gives up on those after this many moves, and they are passed over.
constexpr uint64_t kReferenceMoveLimit = 300000;

// Compares the two searches on seeded random boards until `wanted` boards have been compared.
void CompareOn(uint64_t seed, const testing::RandomBoardShape& shape, int wanted,
               const std::vector<SearchMemory>& memories = {SearchMemory{}}) {
  std::mt19937_64 rng(seed);
  std::atomic<uint8_t> abort{0};
  int compared = 0;
  int passedOver = 0;
  int withPath = 0;
  while (compared < wanted) {
    const testing::RandomPosition position = testing::MakeRandomPosition(rng, shape);
    const std::string where =
        "board " + std::to_string(compared + passedOver) + ": " + Describe(position);
    Board board = position.board;
    const SearchResult literal = LiteralSearchBestPath(
        board, position.bonusCount, position.dealShows, abort, kReferenceMoveLimit);
    ASSERT_TRUE(board == position.board) << where;
    if (literal.aborted) {
      ++passedOver;
      continue;
    }
    for (const SearchMemory& memory : memories) {
      const SearchResult fast =
          SearchBestPath(board, position.bonusCount, position.dealShows, abort, memory);
      ASSERT_EQ(fast.path, literal.path) << where;
      ASSERT_EQ(fast.bestScore, literal.bestScore) << where;
      ASSERT_EQ(fast.bestBonusCount, literal.bestBonusCount) << where;
      ASSERT_FALSE(fast.aborted) << where;
    }
    ASSERT_EQ(EvaluateBoard(board, position.bonusCount, position.dealShows),
              LiteralEvaluate(board, position.bonusCount, position.dealShows))
        << where;
    ++compared;
    if (!literal.path.empty()) ++withPath;
  }
  // Few boards are passed over (under a tenth), and most compared boards have moves.
  ::testing::Test::RecordProperty("passedOver", passedOver);
  EXPECT_LT(passedOver * 10, wanted) << passedOver << " boards passed over";
  EXPECT_GT(withPath * 2, wanted);
}

// Two suits: long discard chains and many orders of the same moves.
TEST(SearchDifferentialTest, TwoSuitBoards) {
  CompareOn(0xD1FF0001, testing::RandomBoardShape{3, 10, 2}, 200 * kBoardScale);
}

// Four suits and up to thirteen cards: more moves into empty piles, marked-card moves and bonus
// removals.
TEST(SearchDifferentialTest, FourSuitBoards) {
  CompareOn(0xD1FF0002, testing::RandomBoardShape{4, 13, 4}, 300 * kBoardScale);
}

// The table of searched positions only saves time: without it, with so little room that entries
// keep replacing each other, and growing from a single bucket, the answers stay the same.
TEST(SearchDifferentialTest, TableSizeNeverChangesResults) {
  const std::vector<SearchMemory> memories = {SearchMemory{0, 0}, SearchMemory{0, 2048},
                                              SearchMemory{0, std::size_t{32} << 20}};
  CompareOn(0xD1FF0003, testing::RandomBoardShape{6, 12, 4}, 25 * kBoardScale, memories);
}

}  // namespace
}  // namespace morvane
