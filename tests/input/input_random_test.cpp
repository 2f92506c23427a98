#include "input/input_random.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(InputRandomTest, UnseededSequenceMatchesTheClassicRuntimeGenerator) {
  InputRandom random;
  for (int32_t expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}) {
    EXPECT_EQ(random.Next(), expected);
  }
}

TEST(InputRandomTest, SeedAndResetRestartTheSequence) {
  InputRandom& random = GlobalInputRandom();
  random.Seed(20261212);
  std::vector<int32_t> first;
  for (int i = 0; i < 100; ++i) first.push_back(random.Next());
  random.Seed(20261212);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(random.Next(), first[i]) << i;

  random.Reset();
  EXPECT_EQ(random.Next(), 41);
  random.Reset();
}

TEST(InputRandomTest, ValuesSpanTheWholeRangeAndRemaindersFollowTheDraws) {
  InputRandom random;
  random.Seed(7);
  InputRandom copy = random;
  int32_t lowest = InputRandom::kMax;
  int32_t highest = 0;
  for (int i = 0; i < 200000; ++i) {
    const int32_t value = random.Next();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, InputRandom::kMax);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, InputRandom::kMax);

  random = copy;
  for (int32_t n : {1, 6, 8, 848, 32768}) {
    EXPECT_EQ(random.NextBelow(n), copy.Next() % n) << n;
  }
}

}  // namespace
}  // namespace morvane
