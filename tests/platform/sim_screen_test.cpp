#include "platform/sim/sim_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane {
namespace {

TEST(SimScreenTest, SizesAndPainting) {
  SimScreen screen(4, 3);
  EXPECT_EQ(screen.GetSize(), (Size{4, 3}));
  EXPECT_EQ(screen.GetPixel(3, 2), 0u);
  screen.SetPixel(3, 2, MakeColor(1, 2, 3));
  screen.SetPixel(4, 2, MakeColor(9, 9, 9));  // outside: ignored
  EXPECT_EQ(screen.GetPixel(3, 2), MakeColor(1, 2, 3));
  EXPECT_EQ(screen.GetPixel(-1, 0), 0u);
  screen.FillRect(InclusiveRect{2, -5, 100, 0}, MakeColor(7, 7, 7));  // clipped
  EXPECT_EQ(screen.GetPixel(1, 0), 0u);
  EXPECT_EQ(screen.GetPixel(2, 0), MakeColor(7, 7, 7));
  EXPECT_EQ(screen.GetPixel(3, 0), MakeColor(7, 7, 7));
  EXPECT_EQ(screen.GetPixel(3, 1), 0u);
  screen.FillRect(InclusiveRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, MakeColor(5, 5, 5));
  EXPECT_EQ(screen.GetPixel(0, 2), MakeColor(5, 5, 5));

  for (auto [w, h] : {std::pair{0, 3}, {3, -1}, {16385, 2}}) {
    SimScreen bad(w, h);
    EXPECT_TRUE(bad.IsEmpty());
    EXPECT_EQ(bad.GetSize(), (Size{0, 0}));
  }
}

TEST(SimScreenTest, CopyBlockIsBgrxWithBlackOutside) {
  SimScreen screen(3, 2);
  screen.Fill(MakeColor(10, 20, 30));
  std::vector<uint8_t> out(2 * 5 * 4 + 8, 0xEE);  // stride 20 for a 4-pixel-wide block
  screen.CopyBlock(-1, 1, 4, 2, out.data(), 20);
  // Row 0 is screen row 1: x = -1 black, then three pixels.
  const uint8_t expectRow0[16] = {0, 0, 0, 0, 30, 20, 10, 0, 30, 20, 10, 0, 30, 20, 10, 0};
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 16),
            std::vector<uint8_t>(expectRow0, expectRow0 + 16));
  // Row 1 is screen row 2: outside the screen, all black.
  EXPECT_EQ(std::vector<uint8_t>(out.begin() + 20, out.begin() + 36), std::vector<uint8_t>(16, 0));
  EXPECT_EQ(out[16], 0xEE);  // bytes between rows are the caller's
  EXPECT_EQ(out[40], 0xEE);  // nothing written past the block
}

}  // namespace
}  // namespace morvane
