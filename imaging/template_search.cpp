#include "imaging/template_search.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <functional>
#include <vector>

#include "imaging/pixel_box.h"
#include "imaging/window_counts.h"

namespace morvane {
namespace {

// Colours packed as blue | green << 8 | red << 16, as they lie in the rows.
uint32_t PackedColor(const uint8_t* pixel) {
  return uint32_t{pixel[0]} | (uint32_t{pixel[1]} << 8) | (uint32_t{pixel[2]} << 16);
}
uint8_t Channel(uint32_t packed, int channel) {
  return static_cast<uint8_t>(packed >> (8 * channel));
}

// The colours an image pixel may have to match a template pixel of colour `packed`.
ColorBox ToleranceBox(uint32_t packed, int32_t tolerance) {
  ColorBox box;
  for (int c = 0; c < 3; ++c) {
    const int32_t value = Channel(packed, c);
    box.lo[c] = static_cast<uint8_t>(std::max(0, value - std::min(tolerance, 255)));
    box.hi[c] = static_cast<uint8_t>(std::min(255, value + std::min(tolerance, 255)));
  }
  return box;
}

bool BoxContainsColor(const ColorBox& box, uint32_t packed) {
  const uint8_t pixel[3] = {Channel(packed, 0), Channel(packed, 1), Channel(packed, 2)};
  return box.Contains(pixel);
}

// One template pixel as the verification loop tests it: where its image pixel lies relative to
// the candidate's top-left pixel, and the colours that match it.
struct TestPixel {
  std::ptrdiff_t offset = 0;
  ColorBox box;
  uint8_t span[3] = {0, 0, 0};  // box.hi - box.lo per channel

  // 1 when the pixel at `corner + offset` fails, computed without branches: a channel lies in
  // [lo, lo + span] exactly when its distance above lo, taken modulo 256, is at most span.
  int Fails(const uint8_t* corner) const {
    const uint8_t* p = corner + offset;
    const bool in = (static_cast<uint8_t>(p[0] - box.lo[0]) <= span[0]) &
                    (static_cast<uint8_t>(p[1] - box.lo[1]) <= span[1]) &
                    (static_cast<uint8_t>(p[2] - box.lo[2]) <= span[2]);
    return in ? 0 : 1;
  }
};

// A set of image colours (a box, or everything outside a box) that holds every colour able to
// match any of `members` template pixels. In a candidate window with only k image pixels of the
// set, at least members - k of those template pixels fail.
struct PixelGroup {
  ColorBox box;
  bool outside = false;
  int32_t members = 0;
};

// Per-candidate-row counts of a group's image pixels in every column of the h rows under the
// candidates, kept up to date as the candidate row moves down, and turned into each candidate's
// share of the failure bound.
class GroupColumnCounts {
 public:
  GroupColumnCounts(const PixelGroup& group, const PixelRows& image, int32_t rows)
      : group_(group),
        image_(image),
        rows_(rows),
        marks_(static_cast<std::size_t>(rows + 1) * image.width),
        counts_(image.width, 0),
        prefix_(image.width + 1, 0) {}

  // Counts for the rows top .. top + rows - 1: updated by one row when the previous call was for
  // top - 1, counted afresh otherwise.
  void MoveTo(int32_t top) {
    if (top != top_ + 1) {
      std::fill(counts_.begin(), counts_.end(), 0);
      for (int32_t y = top; y < top + rows_; ++y) {
        MarkRow(y);
        UpdateColumnCounts(counts_.data(), nullptr, Marks(y), image_.width);
      }
    } else {
      // A ring of rows + 1 mark rows: the row leaving and the row entering never share a slot.
      const int32_t entering = top + rows_ - 1;
      MarkRow(entering);
      UpdateColumnCounts(counts_.data(), Marks(top - 1), Marks(entering), image_.width);
    }
    top_ = top;
  }

  // bound[X] += the failures this group forces on the candidate at X, for X < candidates.
  void AddFailureBounds(int32_t windowWidth, int32_t candidates, uint16_t* bound) {
    PrefixSums(counts_.data(), image_.width, prefix_.data());
    AddShortfalls(prefix_.data(), windowWidth, candidates, static_cast<uint16_t>(group_.members),
                  bound);
  }

 private:
  uint8_t* Marks(int32_t y) {
    return marks_.data() + static_cast<std::size_t>(y % (rows_ + 1)) * image_.width;
  }
  void MarkRow(int32_t y) {
    MarkPixelsInBox(image_.Row(y), image_.bytesPerPixel, image_.width, group_.box, group_.outside,
                    Marks(y));
  }

  PixelGroup group_;
  PixelRows image_;
  int32_t rows_;
  std::vector<uint8_t> marks_;
  std::vector<uint16_t> counts_;
  std::vector<uint16_t> prefix_;
  int32_t top_ = -2;  // the row the counts were last moved to
};

// The counting filter for a whole row of candidates: each candidate's lower bound on failing
// pixels, summed over the groups.
class RowBounds {
 public:
  RowBounds(const std::vector<PixelGroup>& groups, const PixelRows& image, int32_t rows,
            int32_t windowWidth)
      : windowWidth_(windowWidth), bound_(image.width - windowWidth + 1) {
    counts_.reserve(groups.size());
    for (const PixelGroup& group : groups) counts_.emplace_back(group, image, rows);
  }

  // Bounds for the candidates of row y, valid until the next call.
  const uint16_t* ForRow(int32_t y) {
    std::fill(bound_.begin(), bound_.end(), 0);
    const auto candidates = static_cast<int32_t>(bound_.size());
    for (GroupColumnCounts& group : counts_) {
      group.MoveTo(y);
      group.AddFailureBounds(windowWidth_, candidates, bound_.data());
    }
    return bound_.data();
  }

 private:
  int32_t windowWidth_;
  std::vector<GroupColumnCounts> counts_;
  std::vector<uint16_t> bound_;
};

class TemplateSearch {
 public:
  TemplateSearch(const PixelRows& image, const PixelRows& templ, int32_t tolerance,
                 int32_t allowance)
      : image_(image),
        templ_(templ),
        tolerance_(tolerance),
        allowance_(allowance),
        pixelCount_(templ.width * templ.height),
        lastX_(image.width - templ.width),
        lastY_(image.height - templ.height) {}

  std::optional<Point> Run() {
    PrepareColors();
    PrepareTestOrder();
    return allowance_ == 0 ? RunExact() : RunWithAllowance();
  }

 private:
  static constexpr int kRowProbes = 3;
  static constexpr int kMaxGroups = 2;
  static constexpr int kClusterSeeds = 8;
  static constexpr int kClusterRadius = 16;
  static constexpr std::size_t kSampleBudget = std::size_t{1} << 20;

  // Distinct template colours with their pixel counts and tolerance boxes, and a grid sample of
  // the image's colours.
  void PrepareColors() {
    pixelColor_.resize(pixelCount_);
    std::vector<uint32_t> packed(pixelCount_);
    for (int32_t y = 0; y < templ_.height; ++y) {
      const uint8_t* row = templ_.Row(y);
      for (int32_t x = 0; x < templ_.width; ++x)
        packed[y * templ_.width + x] = PackedColor(row + x * templ_.bytesPerPixel);
    }
    colors_ = packed;
    std::sort(colors_.begin(), colors_.end());
    colors_.erase(std::unique(colors_.begin(), colors_.end()), colors_.end());
    colorCount_.assign(colors_.size(), 0);
    for (int32_t i = 0; i < pixelCount_; ++i) {
      const auto k = static_cast<int32_t>(
          std::lower_bound(colors_.begin(), colors_.end(), packed[i]) - colors_.begin());
      pixelColor_[i] = k;
      ++colorCount_[k];
    }
    colorBox_.resize(colors_.size());
    for (std::size_t k = 0; k < colors_.size(); ++k)
      colorBox_[k] = ToleranceBox(colors_[k], tolerance_);

    // About 289 samples (fewer when the template has very many colours) at scattered positions:
    // a regular grid could fall in step with a regular pattern of the image.
    const int32_t count = colors_.size() * 289 > kSampleBudget ? 25 : 289;
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (int32_t i = 0; i < count; ++i) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      const auto x = static_cast<int32_t>((state >> 33) % static_cast<uint64_t>(image_.width));
      const auto y = static_cast<int32_t>((state >> 13) % static_cast<uint64_t>(image_.height));
      samples_.push_back(PackedColor(image_.Row(y) + std::ptrdiff_t{x} * image_.bytesPerPixel));
    }
  }

  int32_t SamplesMatching(const ColorBox& box, bool outside) const {
    int32_t hits = 0;
    for (uint32_t s : samples_) hits += BoxContainsColor(box, s) != outside ? 1 : 0;
    return hits;
  }

  // Template pixels ordered by how often their colour matches the image sample, rarest first.
  void PrepareTestOrder() {
    std::vector<int32_t> colorHits(colors_.size());
    for (std::size_t k = 0; k < colors_.size(); ++k)
      colorHits[k] = SamplesMatching(colorBox_[k], false);
    std::vector<int32_t> order(pixelCount_);
    for (int32_t i = 0; i < pixelCount_; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
      return colorHits[pixelColor_[a]] < colorHits[pixelColor_[b]];
    });
    tests_.resize(pixelCount_);
    for (int32_t n = 0; n < pixelCount_; ++n) {
      const int32_t i = order[n];
      const int32_t dx = i % templ_.width;
      const int32_t dy = i / templ_.width;
      tests_[n].offset = image_.rowStep * dy + std::ptrdiff_t{dx} * image_.bytesPerPixel;
      tests_[n].box = colorBox_[pixelColor_[i]];
      for (int c = 0; c < 3; ++c)
        tests_[n].span[c] = static_cast<uint8_t>(tests_[n].box.hi[c] - tests_[n].box.lo[c]);
      if (n < kRowProbes) probePositions_[n] = Point{dx, dy};
    }
  }

  const uint8_t* CandidatePixel(int32_t x, int32_t y) const {
    return image_.Row(y) + std::ptrdiff_t{x} * image_.bytesPerPixel;
  }

  // Every pixel from tests_[first] on matches.
  bool AllMatch(const uint8_t* corner, int32_t first) const {
    const TestPixel* test = tests_.data();
    for (int32_t n = first; n < pixelCount_; ++n) {
      if (!test[n].box.Contains(corner + test[n].offset)) return false;
    }
    return true;
  }

  // At most allowance_ pixels fail. Stops as soon as the answer is certain either way.
  bool FewEnoughFail(const uint8_t* corner) const {
    // Blocks of pixels are counted without branches; the answer is settled between blocks, as
    // soon as the failures exceed the allowance or the matches reach pixelCount_ - allowance_.
    constexpr int32_t kBlock = 8;
    const TestPixel* test = tests_.data();
    const int32_t needed = pixelCount_ - allowance_;
    int32_t failures = 0;
    int32_t n = 0;
    for (; n + kBlock <= pixelCount_; n += kBlock) {
      for (int32_t i = n; i < n + kBlock; ++i) failures += test[i].Fails(corner);
      if (failures > allowance_) return false;
      if (n + kBlock - failures >= needed) return true;
    }
    for (; n < pixelCount_; ++n) failures += test[n].Fails(corner);
    return failures <= allowance_;
  }

  std::optional<Point> RunExact() const {
    // The first few pixels of the testing order are checked for a whole row of candidates at a
    // time; only candidates that pass them all are tested further. When that lets many
    // candidates through (an image made of the template's own colours), the counting filter
    // takes over for the rows still to come, if it promises to help.
    const int probeCount = std::min(kRowProbes, pixelCount_);
    RowProbe probes[kRowProbes];
    for (int k = 0; k < probeCount; ++k) {
      probes[k].dx = probePositions_[k].x;
      probes[k].box = tests_[k].box;
    }
    const int32_t end = lastX_ + 1;
    const int32_t busyRow = std::max(64, end / 16);
    std::optional<RowBounds> bounds;
    bool filterTried = false;
    for (int32_t y = 0; y <= lastY_; ++y) {
      for (int k = 0; k < probeCount; ++k) probes[k].row = image_.Row(y + probePositions_[k].y);
      if (bounds) {
        // Candidates must pass both filters: each scan moves on to where the other one passes.
        const uint16_t* bound = bounds->ForRow(y);
        for (int32_t x = 0; x < end;) {
          x = NextWithinAllowance(bound, x, end, 0);
          if (x >= end) break;
          const int32_t passing =
              FindPassingCandidate(probes, probeCount, image_.bytesPerPixel, x, end);
          if (passing != x) {
            x = passing;
            continue;
          }
          if (AllMatch(CandidatePixel(x, y), probeCount)) return Point{x, y};
          ++x;
        }
        continue;
      }
      int32_t verified = 0;
      for (int32_t x = 0;; ++x) {
        x = FindPassingCandidate(probes, probeCount, image_.bytesPerPixel, x, end);
        if (x >= end) break;
        if (AllMatch(CandidatePixel(x, y), probeCount)) return Point{x, y};
        ++verified;
      }
      if (verified > busyRow && !filterTried) {
        filterTried = true;
        // The sample may miss what makes the windows differ (a speck in each), so the best
        // group is taken whatever it promises.
        const std::vector<PixelGroup> groups = CountableGroups(-1.0);
        if (!groups.empty()) bounds.emplace(groups, image_, templ_.height, templ_.width);
      }
    }
    return std::nullopt;
  }

  // The groups for the counting filter, the first one at least as promising as `minValue`; none
  // when its 16-bit window counts could overflow.
  std::vector<PixelGroup> CountableGroups(double minValue) const {
    return pixelCount_ < 0x10000 ? ChooseGroups(minValue) : std::vector<PixelGroup>();
  }

  // Picks up to kMaxGroups disjoint groups of template pixels whose counts promise the most
  // forced failures on the sampled image: "anything but a common image colour" for the pixels
  // that cannot match that colour, and clusters of close template colours.
  std::vector<PixelGroup> ChooseGroups(double minValue) const {
    std::vector<PixelGroup> chosen;
    if (samples_.empty()) return chosen;
    // The two most frequent sampled image colours.
    std::vector<uint32_t> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::pair<int32_t, uint32_t>> runs;
    for (std::size_t i = 0; i < sorted.size();) {
      std::size_t j = i;
      while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
      runs.emplace_back(static_cast<int32_t>(j - i), sorted[i]);
      i = j;
    }
    std::sort(runs.begin(), runs.end(), std::greater<>());
    // The most frequent template colours as cluster seeds.
    std::vector<std::pair<int32_t, int32_t>> seeds;
    for (std::size_t k = 0; k < colors_.size(); ++k)
      seeds.emplace_back(colorCount_[k], static_cast<int32_t>(k));
    std::sort(seeds.begin(), seeds.end(), std::greater<>());

    std::vector<bool> taken(colors_.size(), false);
    std::vector<bool> members(colors_.size());
    std::vector<bool> bestMembers;
    const double samples = static_cast<double>(samples_.size());
    double promised = 0;
    for (int round = 0; round < kMaxGroups; ++round) {
      double bestValue = minValue;
      PixelGroup best;
      auto consider = [&](PixelGroup group) {
        if (group.members == 0) return;
        const double expected = pixelCount_ * (SamplesMatching(group.box, group.outside) / samples);
        const double value = group.members - expected;
        if (value > bestValue) {
          bestValue = value;
          best = group;
          bestMembers = members;
        }
      };
      for (std::size_t r = 0; r < runs.size() && r < 2; ++r) {
        PixelGroup group;
        for (int c = 0; c < 3; ++c) group.box.lo[c] = group.box.hi[c] = Channel(runs[r].second, c);
        group.outside = true;
        for (std::size_t k = 0; k < colors_.size(); ++k) {
          members[k] = !taken[k] && !BoxContainsColor(colorBox_[k], runs[r].second);
          if (members[k]) group.members += colorCount_[k];
        }
        consider(group);
      }
      for (std::size_t s = 0; s < seeds.size() && s < kClusterSeeds; ++s) {
        const uint32_t seed = colors_[seeds[s].second];
        if (taken[seeds[s].second]) continue;
        PixelGroup group;
        for (int c = 0; c < 3; ++c) {
          group.box.lo[c] = 255;
          group.box.hi[c] = 0;
        }
        for (std::size_t k = 0; k < colors_.size(); ++k) {
          members[k] = false;
          if (taken[k]) continue;
          bool close = true;
          for (int c = 0; c < 3; ++c)
            close = close && std::abs(Channel(colors_[k], c) - Channel(seed, c)) <= kClusterRadius;
          if (!close) continue;
          members[k] = true;
          group.members += colorCount_[k];
          for (int c = 0; c < 3; ++c) {
            group.box.lo[c] = std::min(group.box.lo[c], colorBox_[k].lo[c]);
            group.box.hi[c] = std::max(group.box.hi[c], colorBox_[k].hi[c]);
          }
        }
        consider(group);
      }
      if (best.members == 0) break;
      chosen.push_back(best);
      minValue = 0.5;  // further groups only when they promise something
      for (std::size_t k = 0; k < colors_.size(); ++k)
        if (bestMembers[k]) taken[k] = true;
      // Enough when the expected bound clears the allowance by a wide margin.
      promised += bestValue;
      if (promised > 2.0 * (allowance_ + 1)) break;
    }
    return chosen;
  }

  // The first candidate of row y from x on that has few enough failures among those that
  // `next` lets through: next(x) is the first such candidate at or after x (end when none).
  template <class Next>
  std::optional<Point> FirstAcceptedInRow(int32_t y, Next next) const {
    const int32_t end = lastX_ + 1;
    const bool quads = !quads_.IsEmpty();
    for (int32_t x = 0;;) {
      x = next(x);
      if (x >= end) return std::nullopt;
      if (quads && x + 3 < end) {
        // Four neighbours at once; those the filter would have skipped are rejected by their
        // own counts, so the lowest accepted one is the first in reading order.
        const int accepted = quads_.Accepted(CandidatePixel(x, y), allowance_);
        if (accepted != 0) return Point{x + std::countr_zero(static_cast<unsigned>(accepted)), y};
        x += 4;
      } else {
        if (FewEnoughFail(CandidatePixel(x, y))) return Point{x, y};
        ++x;
      }
    }
  }

  std::optional<Point> RunWithAllowance() {
    if (image_.bytesPerPixel == 4) {
      for (const TestPixel& test : tests_) quads_.Add(test.box, test.offset);
    }
    const std::vector<PixelGroup> groups = CountableGroups(0.5);
    if (groups.empty()) {
      for (int32_t y = 0; y <= lastY_; ++y) {
        if (auto found = FirstAcceptedInRow(y, [](int32_t x) { return x; })) return found;
      }
      return std::nullopt;
    }
    RowBounds bounds(groups, image_, templ_.height, templ_.width);
    const int32_t candidates = lastX_ + 1;
    const auto allowance = static_cast<uint16_t>(allowance_);
    for (int32_t y = 0; y <= lastY_; ++y) {
      const uint16_t* bound = bounds.ForRow(y);
      const auto next = [&](int32_t x) {
        return NextWithinAllowance(bound, x, candidates, allowance);
      };
      if (auto found = FirstAcceptedInRow(y, next)) return found;
    }
    return std::nullopt;
  }

  PixelRows image_;
  PixelRows templ_;
  int32_t tolerance_;
  int32_t allowance_;
  int32_t pixelCount_;
  int32_t lastX_;
  int32_t lastY_;

  std::vector<uint32_t> colors_;      // distinct template colours, sorted
  std::vector<int32_t> colorCount_;   // template pixels of each colour
  std::vector<ColorBox> colorBox_;    // image colours matching each
  std::vector<int32_t> pixelColor_;   // colour index of each template pixel, reading order
  std::vector<uint32_t> samples_;     // sampled image colours
  std::vector<TestPixel> tests_;      // template pixels in testing order
  Point probePositions_[kRowProbes];  // template positions of the first tests_
  QuadFailureCounter quads_;          // tests_ for four candidates at once (four-byte pixels)
};

}  // namespace

std::optional<Point> FindTemplateCorner(const PixelRows& image, const PixelRows& templ,
                                        int32_t tolerance, int32_t allowance) {
  if (image.width <= 0 || image.height <= 0 || templ.width <= 0 || templ.height <= 0)
    return std::nullopt;
  if (templ.width > image.width || templ.height > image.height) return std::nullopt;
  const int32_t pixelCount = templ.width * templ.height;
  // The number of failing pixels alone decides; these cases need not look at any pixel.
  if (allowance < 0) return std::nullopt;
  if (allowance >= pixelCount) return Point{0, 0};
  if (tolerance < 0) return std::nullopt;  // every pixel fails, more than the allowance
  return TemplateSearch(image, templ, tolerance, allowance).Run();
}

}  // namespace morvane
