// The vector row scans agree with the one-pixel-at-a-time versions.
#include "imaging/pixel_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace morvane {
namespace {

TEST(PixelBoxTest, VectorScansAgreeWithScalarScans) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 3000; ++trial) {
    const int bytesPerPixel = trial % 2 == 0 ? 4 : 3;
    const int32_t width = 1 + static_cast<int32_t>(rng() % 70);
    // Pixels from a few colours, so that boxes around one of them hit now and then; the unused
    // fourth byte is random and must never matter.
    uint8_t colors[4][3];
    for (auto& color : colors)
      for (uint8_t& channel : color) channel = static_cast<uint8_t>(rng());
    std::vector<uint8_t> row(static_cast<std::size_t>(width) * bytesPerPixel);
    for (int32_t x = 0; x < width; ++x) {
      const int pick = rng() % 8 == 0 ? 0 : 1 + static_cast<int>(rng() % 3);
      for (int c = 0; c < bytesPerPixel; ++c)
        row[x * bytesPerPixel + c] = c < 3 ? colors[pick][c] : static_cast<uint8_t>(rng());
    }
    ColorBox box;
    const int tolerance = static_cast<int>(rng() % 40);
    for (int c = 0; c < 3; ++c) {
      box.lo[c] = static_cast<uint8_t>(std::max(0, colors[0][c] - tolerance));
      box.hi[c] = static_cast<uint8_t>(std::min(255, colors[0][c] + tolerance));
    }
    if (trial % 50 == 0) box.lo[trial % 3] = 255, box.hi[trial % 3] = 0;  // an empty box

    const int32_t from = static_cast<int32_t>(rng() % (width + 1));
    const int32_t to = from + static_cast<int32_t>(rng() % (width - from + 1));
    RowProbe probe;  // a single probe: the first pixel in the box
    probe.row = row.data();
    probe.box = box;
    ASSERT_EQ(FindPassingCandidate(&probe, 1, bytesPerPixel, from, to),
              FindPassingCandidateScalar(&probe, 1, bytesPerPixel, from, to))
        << "trial " << trial;

    for (const bool outside : {false, true}) {
      std::vector<uint8_t> fast(width, 7), slow(width, 7);
      MarkPixelsInBox(row.data(), bytesPerPixel, width, box, outside, fast.data());
      MarkPixelsInBoxScalar(row.data(), bytesPerPixel, width, box, outside, slow.data());
      ASSERT_EQ(fast, slow) << "trial " << trial;
    }
  }
}

TEST(PixelBoxTest, VectorCandidateScanAgreesWithScalarScan) {
  std::mt19937 rng(11);
  for (int trial = 0; trial < 3000; ++trial) {
    const int bytesPerPixel = trial % 3 == 0 ? 3 : 4;
    const int32_t width = 1 + static_cast<int32_t>(rng() % 80);
    const int rows = 3;
    // Two colours per row, so that probes pass and fail in runs.
    std::vector<std::vector<uint8_t>> pixels(rows);
    for (auto& row : pixels) {
      row.resize(static_cast<std::size_t>(width) * bytesPerPixel);
      for (std::size_t i = 0; i < row.size(); i += bytesPerPixel) {
        const uint8_t v = rng() % 4 == 0 ? 10 : 200;
        for (int c = 0; c < bytesPerPixel; ++c)
          row[i + c] = c < 3 ? static_cast<uint8_t>(v + c) : static_cast<uint8_t>(rng());
      }
    }
    const int count = 1 + static_cast<int>(rng() % 5);  // up to 5: more than the vector path takes
    std::vector<RowProbe> probes(count);
    int32_t maxDx = 0;
    for (RowProbe& probe : probes) {
      probe.row = pixels[rng() % rows].data();
      probe.dx = static_cast<int32_t>(rng() % std::min(width, 6));
      maxDx = std::max(maxDx, probe.dx);
      const uint8_t want = rng() % 2 == 0 ? 10 : 200;
      for (int c = 0; c < 3; ++c) {
        probe.box.lo[c] = static_cast<uint8_t>(want + c - (rng() % 3));
        probe.box.hi[c] = static_cast<uint8_t>(want + c + (rng() % 3));
      }
    }
    const int32_t candidates = width - maxDx;
    const int32_t from = static_cast<int32_t>(rng() % (candidates + 1));
    ASSERT_EQ(FindPassingCandidate(probes.data(), count, bytesPerPixel, from, candidates),
              FindPassingCandidateScalar(probes.data(), count, bytesPerPixel, from, candidates))
        << "trial " << trial;
  }
}

TEST(PixelBoxTest, QuadCountsAgreeWithScalarCounts) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 2000; ++trial) {
    // A 2-colour image row block of 12 x 3 pixels and tests at random offsets inside it.
    const int32_t width = 12, height = 3;
    std::vector<uint8_t> image(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.size(); i += 4) {
      const uint8_t v = rng() % 3 == 0 ? 40 : 180;
      image[i] = v, image[i + 1] = static_cast<uint8_t>(v + 5), image[i + 2] = v;
      image[i + 3] = static_cast<uint8_t>(rng());
    }
    QuadFailureCounter counter;
    const int tests = 1 + static_cast<int>(rng() % 40);
    for (int t = 0; t < tests; ++t) {
      ColorBox box;
      const uint8_t want = rng() % 2 == 0 ? 40 : 180;
      const int tolerance = static_cast<int>(rng() % 6);
      for (int c = 0; c < 3; ++c) {
        const int centre = want + (c == 1 ? 5 : 0);
        box.lo[c] = static_cast<uint8_t>(centre - tolerance);
        box.hi[c] = static_cast<uint8_t>(centre + tolerance - (rng() % 2));
      }
      const int32_t dx = static_cast<int32_t>(rng() % (width - 3));
      const int32_t dy = static_cast<int32_t>(rng() % height);
      counter.Add(box, (static_cast<std::ptrdiff_t>(dy) * width + dx) * 4);
    }
    const int32_t allowance = static_cast<int32_t>(rng() % (tests + 2)) - 1;
    ASSERT_EQ(counter.Accepted(image.data(), allowance),
              counter.AcceptedScalar(image.data(), allowance))
        << "trial " << trial;
  }
}

TEST(PixelBoxTest, BoxBoundsAreInclusive) {
  ColorBox box;
  box.lo[0] = 10, box.hi[0] = 20;
  box.lo[1] = 0, box.hi[1] = 255;
  box.lo[2] = 255, box.hi[2] = 255;
  const uint8_t row[] = {9,   0, 255, 0, 10,  0, 255, 0, 20,  255,
                         255, 0, 21,  0, 255, 0, 15,  0, 254, 0};
  uint8_t mask[5];
  MarkPixelsInBox(row, 4, 5, box, false, mask);
  EXPECT_EQ(std::vector<uint8_t>(mask, mask + 5), (std::vector<uint8_t>{0, 1, 1, 0, 0}));
  RowProbe probe;
  probe.row = row;
  probe.box = box;
  EXPECT_EQ(FindPassingCandidate(&probe, 1, 4, 0, 5), 1);
  EXPECT_EQ(FindPassingCandidate(&probe, 1, 4, 3, 5), 5);
}

}  // namespace
}  // namespace morvane
