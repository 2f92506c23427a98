// The vector forms of the counting filter's row arithmetic agree with the scalar forms, including
// counts that wrap around 2^16 and bounds that saturate.
#include "imaging/window_counts.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace morvane {
namespace {

TEST(WindowCountsTest, VectorFormsAgreeWithScalarForms) {
  std::mt19937 rng(3);
  for (int trial = 0; trial < 2000; ++trial) {
    const int32_t width = 1 + static_cast<int32_t>(rng() % 90);
    const bool large = trial % 4 == 0;  // counts near the top of the 16-bit range
    std::vector<uint16_t> counts(width);
    for (uint16_t& c : counts) c = static_cast<uint16_t>(large ? 60000 + rng() % 5536 : rng() % 30);
    std::vector<uint8_t> leaving(width), entering(width);
    for (int32_t x = 0; x < width; ++x) {
      leaving[x] = static_cast<uint8_t>(rng() % 2);
      entering[x] = static_cast<uint8_t>(rng() % 2);
    }
    std::vector<uint16_t> fast = counts, slow = counts;
    const uint8_t* leave = trial % 3 == 0 ? nullptr : leaving.data();
    UpdateColumnCounts(fast.data(), leave, entering.data(), width);
    UpdateColumnCountsScalar(slow.data(), leave, entering.data(), width);
    ASSERT_EQ(fast, slow) << "trial " << trial;

    std::vector<uint16_t> prefix(width + 1, 99), reference(width + 1, 0);
    PrefixSums(fast.data(), width, prefix.data());
    PrefixSumsScalar(fast.data(), width, reference.data());
    ASSERT_EQ(prefix, reference) << "trial " << trial;

    const int32_t windowWidth = 1 + static_cast<int32_t>(rng() % width);
    const int32_t candidates = width - windowWidth + 1;
    const auto members = static_cast<uint16_t>(large ? rng() % 65536 : rng() % 200);
    std::vector<uint16_t> bound(candidates);
    for (uint16_t& b : bound) b = static_cast<uint16_t>(large ? 65000 + rng() % 536 : rng() % 100);
    std::vector<uint16_t> boundFast = bound, boundSlow = bound;
    AddShortfalls(prefix.data(), windowWidth, candidates, members, boundFast.data());
    AddShortfallsScalar(prefix.data(), windowWidth, candidates, members, boundSlow.data());
    ASSERT_EQ(boundFast, boundSlow) << "trial " << trial;

    const auto allowance = static_cast<uint16_t>(rng() % 120);
    const int32_t from = static_cast<int32_t>(rng() % (candidates + 1));
    ASSERT_EQ(NextWithinAllowance(boundFast.data(), from, candidates, allowance),
              NextWithinAllowanceScalar(boundFast.data(), from, candidates, allowance))
        << "trial " << trial;
  }
}

TEST(WindowCountsTest, WindowCountsSurviveWrapAround) {
  // Column counts whose running sum passes 65535: each window still counts right.
  const std::vector<uint16_t> counts = {30000, 30000, 30000, 10, 20};
  std::vector<uint16_t> prefix(counts.size() + 1);
  PrefixSums(counts.data(), static_cast<int32_t>(counts.size()), prefix.data());
  std::vector<uint16_t> bound(4, 0);
  AddShortfalls(prefix.data(), 2, 4, 60030, bound.data());
  // Windows hold 60000, 60000, 30010, 30 pixels of the group.
  EXPECT_EQ(bound, (std::vector<uint16_t>{30, 30, 30020, 60000}));
  EXPECT_EQ(NextWithinAllowance(bound.data(), 0, 4, 29), 4);
  EXPECT_EQ(NextWithinAllowance(bound.data(), 0, 4, 30), 0);
  EXPECT_EQ(NextWithinAllowance(bound.data(), 1, 4, 30), 1);
}

}  // namespace
}  // namespace morvane
