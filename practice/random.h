// The practice game's own random numbers: the same sequence on every compiler and platform, so a
// seed names the same deal everywhere (native, MinGW, WebAssembly). No standard distributions are
// used, because their output differs between standard libraries.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace morvane::practice {

// xoshiro256** seeded through splitmix64.
class Random {
 public:
  explicit Random(uint64_t seed);

  uint64_t Next();
  // A uniformly distributed value in [0, bound); 0 when bound is 0. Unbiased by rejection.
  uint64_t Below(uint64_t bound);

 private:
  uint64_t state_[4];
};

// Fisher-Yates from the last element down; every permutation equally likely.
template <typename T>
void Shuffle(std::vector<T>& items, Random& random) {
  for (std::size_t i = items.size(); i > 1; --i) {
    const std::size_t j = static_cast<std::size_t>(random.Below(i));
    std::swap(items[i - 1], items[j]);
  }
}

}  // namespace morvane::practice
