// The production search against the step-by-step reference search on many seeded random boards:
// the same path, best score and best bonus count on every one.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <string>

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

// At least ten thousand boards in all; a tenth of them in sanitizer builds.
#ifdef MORVANE_SLOW_BUILD
constexpr int kBoardScale = 1;
#else
constexpr int kBoardScale = 10;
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

void CompareOn(uint64_t seed, const testing::RandomBoardShape& shape, int boards) {
  std::mt19937_64 rng(seed);
  std::atomic<uint8_t> abort{0};
  int withPath = 0;
  for (int n = 0; n < boards; ++n) {
    const testing::RandomPosition position = testing::MakeRandomPosition(rng, shape);
    Board board = position.board;
    const SearchResult fast =
        SearchBestPath(board, position.bonusCount, position.dealShows, abort);
    const SearchResult literal =
        LiteralSearchBestPath(board, position.bonusCount, position.dealShows, abort);
    ASSERT_EQ(fast.path, literal.path) << "board " << n << ": " << Describe(position);
    ASSERT_EQ(fast.bestScore, literal.bestScore) << "board " << n << ": " << Describe(position);
    ASSERT_EQ(fast.bestBonusCount, literal.bestBonusCount)
        << "board " << n << ": " << Describe(position);
    ASSERT_EQ(EvaluateBoard(board, position.bonusCount, position.dealShows),
              LiteralEvaluate(board, position.bonusCount, position.dealShows))
        << "board " << n << ": " << Describe(position);
    ASSERT_TRUE(board == position.board);
    if (!literal.path.empty()) ++withPath;
  }
  // The boards are not trivial: most of them have moves to compare.
  EXPECT_GT(withPath, boards / 2);
}

// Few suits: long discard chains and many orders of the same moves.
TEST(SearchDifferentialTest, FewSuitBoards) {
  CompareOn(0xD1FF0001, testing::RandomBoardShape{3, 9, 2}, 400 * kBoardScale);
}

// Four suits: more moves into empty piles, marked-card moves and bonus removals.
TEST(SearchDifferentialTest, FourSuitBoards) {
  CompareOn(0xD1FF0002, testing::RandomBoardShape{4, 12, 4}, 600 * kBoardScale);
}

}  // namespace
}  // namespace morvane
