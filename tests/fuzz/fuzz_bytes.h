// Reads the values of one fuzz case from a byte string. Past the end every read gives 0, so any
// input, the empty one included, is a valid case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace morvane::fuzz {

class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool Bool() { return (Byte() & 1) != 0; }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return v;
  }
  // A value in [lo, hi]; lo <= hi.
  int64_t Range(int64_t lo, int64_t hi) {
    const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
    return lo + static_cast<int64_t>(U32() % span);
  }
  // One of the values given.
  int32_t OneOf(std::initializer_list<int32_t> values) {
    return *(values.begin() + Range(0, static_cast<int64_t>(values.size()) - 1));
  }
  // Usually a value in [lo, hi]; sometimes one at or beyond the limits that callers must survive.
  int32_t Coordinate(int32_t lo, int32_t hi) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    switch (Byte() % 16) {
      case 0:
        return OneOf({kMin, kMin + 1, -16385, -1, kMax - 1, kMax, 16383, 16384, 16385});
      case 1:
        return OneOf({lo - 1, lo, hi, hi + 1});
      default:
        return static_cast<int32_t>(Range(lo, hi));
    }
  }
  bool Exhausted() const { return pos_ >= size_; }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace morvane::fuzz
