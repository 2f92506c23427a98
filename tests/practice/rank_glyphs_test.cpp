#include <gtest/gtest.h>

#include <map>
#include <set>

#include "practice/rank_glyphs.h"

namespace morvane::practice {
namespace {

// The run lengths of one row of a glyph image as the text reader cuts it: a blank column on each
// side of the ink, background runs first.
std::vector<int> Runs(const std::string& row) {
  const std::string padded = "." + row + ".";
  std::vector<int> runs;
  char kind = '.';
  int length = 0;
  for (char c : padded) {
    if (c == kind) {
      ++length;
    } else {
      runs.push_back(length);
      kind = c;
      length = 1;
    }
  }
  runs.push_back(length);
  return runs;
}

TEST(PracticeRankGlyphs, FirstJackIsTheTwoPixelStrokeWithALeftFoot) {
  const RankDrawing& jack = RankDrawings('J').at(0);
  ASSERT_EQ(jack.size(), 14u);
  for (std::size_t row = 0; row < 12; ++row)
    EXPECT_EQ(Runs(jack[row]), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(Runs(jack[12]), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(Runs(jack[13]), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(DrawingIndex('J', Suit::kSpades), 0);
}

TEST(PracticeRankGlyphs, EveryRankHasOneToThreeWellFormedDrawings) {
  const std::map<char, std::size_t> counts = {{'2', 2}, {'3', 2}, {'4', 2}, {'5', 2}, {'6', 1},
                                              {'7', 3}, {'8', 1}, {'9', 2}, {'T', 2}, {'J', 2},
                                              {'Q', 3}, {'K', 2}, {'A', 2}};
  std::set<std::vector<std::string>> distinct;
  std::size_t total = 0;
  for (const auto& [rank, count] : counts) {
    const std::vector<RankDrawing>& drawings = RankDrawings(rank);
    ASSERT_EQ(drawings.size(), count) << rank;
    for (const RankDrawing& d : drawings) {
      EXPECT_TRUE(d.size() == 14 || d.size() == 15) << rank;
      std::size_t firstInk = 99;
      std::size_t lastInk = 0;
      for (const std::string& row : d) {
        EXPECT_EQ(row.size(), d[0].size()) << rank;
        EXPECT_NE(row.find('#'), std::string::npos) << rank << ": no blank row inside a glyph";
        firstInk = std::min(firstInk, row.find('#'));
        lastInk = std::max(lastInk, row.rfind('#'));
      }
      const std::size_t imageWidth = lastInk - firstInk + 1 + 2;  // with the blank edges
      EXPECT_GE(imageWidth, 6u) << rank;
      EXPECT_LE(imageWidth, 11u) << rank;
      distinct.insert(d);
      ++total;
    }
  }
  EXPECT_EQ(total, 26u);
  EXPECT_EQ(distinct.size(), total) << "every drawing differs from every other";
  EXPECT_TRUE(RankDrawings('1').empty());
}

TEST(PracticeRankGlyphs, SuitsChooseDrawingsInTurn) {
  EXPECT_EQ(DrawingIndex('Q', Suit::kSpades), 0);
  EXPECT_EQ(DrawingIndex('Q', Suit::kClubs), 1);
  EXPECT_EQ(DrawingIndex('Q', Suit::kHearts), 2);
  EXPECT_EQ(DrawingIndex('Q', Suit::kDiamonds), 0);
  EXPECT_EQ(DrawingIndex('K', Suit::kDiamonds), 1);
  EXPECT_EQ(DrawingIndex('8', Suit::kDiamonds), 0);
}

}  // namespace
}  // namespace morvane::practice
