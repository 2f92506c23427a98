#include "imaging/pixel_box.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane {

int32_t FindPassingCandidateScalar(const RowProbe* probes, int count, int bytesPerPixel,
                                   int32_t from, int32_t to) {
  for (int32_t x = from; x < to; ++x) {
    bool passes = true;
    for (int k = 0; k < count && passes; ++k) {
      passes = probes[k].box.Contains(
          probes[k].row + static_cast<std::ptrdiff_t>(x + probes[k].dx) * bytesPerPixel);
    }
    if (passes) return x;
  }
  return to;
}

void MarkPixelsInBoxScalar(const uint8_t* row, int bytesPerPixel, int32_t count,
                           const ColorBox& box, bool outside, uint8_t* mask) {
  const uint8_t flip = outside ? 1 : 0;
  for (int32_t x = 0; x < count; ++x) {
    const bool in = box.Contains(row + static_cast<std::ptrdiff_t>(x) * bytesPerPixel);
    mask[x] = static_cast<uint8_t>((in ? 1 : 0) ^ flip);
  }
}

void QuadFailureCounter::Clear() {
  bounds_.clear();
  boxes_.clear();
  offsets_.clear();
}

void QuadFailureCounter::Add(const ColorBox& box, std::ptrdiff_t offset) {
  Bounds bounds;
  for (int i = 0; i < 16; ++i) {
    const int c = i % 4;
    bounds.lo[i] = c < 3 ? box.lo[c] : 0;  // the unused fourth byte never fails
    bounds.hi[i] = c < 3 ? box.hi[c] : 255;
  }
  bounds_.push_back(bounds);
  boxes_.push_back(box);
  offsets_.push_back(offset);
}

int QuadFailureCounter::AcceptedScalar(const uint8_t* corner, int32_t allowance) const {
  int accepted = 0;
  for (int lane = 0; lane < 4; ++lane) {
    int32_t failures = 0;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
      failures += boxes_[i].Contains(corner + offsets_[i] + 4 * lane) ? 0 : 1;
    if (failures <= allowance) accepted |= 1 << lane;
  }
  return accepted;
}

#if defined(__SSE2__)
namespace {

// Four-byte pixels: a pixel lies in the box when no byte falls below its low bound or above its
// high bound. The unused fourth byte gets the bounds 0 and 255, so it never fails.
struct BoxVectors {
  __m128i lo = _mm_setzero_si128();
  __m128i hi = _mm_setzero_si128();
  BoxVectors() = default;
  explicit BoxVectors(const ColorBox& box) {
    lo = _mm_setr_epi8(static_cast<char>(box.lo[0]), static_cast<char>(box.lo[1]),
                       static_cast<char>(box.lo[2]), 0, static_cast<char>(box.lo[0]),
                       static_cast<char>(box.lo[1]), static_cast<char>(box.lo[2]), 0,
                       static_cast<char>(box.lo[0]), static_cast<char>(box.lo[1]),
                       static_cast<char>(box.lo[2]), 0, static_cast<char>(box.lo[0]),
                       static_cast<char>(box.lo[1]), static_cast<char>(box.lo[2]), 0);
    hi = _mm_setr_epi8(static_cast<char>(box.hi[0]), static_cast<char>(box.hi[1]),
                       static_cast<char>(box.hi[2]), -1, static_cast<char>(box.hi[0]),
                       static_cast<char>(box.hi[1]), static_cast<char>(box.hi[2]), -1,
                       static_cast<char>(box.hi[0]), static_cast<char>(box.hi[1]),
                       static_cast<char>(box.hi[2]), -1, static_cast<char>(box.hi[0]),
                       static_cast<char>(box.hi[1]), static_cast<char>(box.hi[2]), -1);
  }
  // Lane i (32 bits) all ones when pixel i of the four lies in the box.
  __m128i InBox(const uint8_t* pixels) const {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i out = _mm_or_si128(_mm_subs_epu8(lo, v), _mm_subs_epu8(v, hi));
    return _mm_cmpeq_epi32(out, _mm_setzero_si128());
  }
};

int LaneBits(__m128i lanes) {
  return _mm_movemask_ps(_mm_castsi128_ps(lanes));
}

}  // namespace

int32_t FindPassingCandidate(const RowProbe* probes, int count, int bytesPerPixel, int32_t from,
                             int32_t to) {
  constexpr int kMaxVectorProbes = 4;
  if (bytesPerPixel != 4 || count > kMaxVectorProbes || count < 1)
    return FindPassingCandidateScalar(probes, count, bytesPerPixel, from, to);
  BoxVectors vectors[kMaxVectorProbes];
  const uint8_t* starts[kMaxVectorProbes] = {};
  for (int k = 0; k < count; ++k) {
    vectors[k] = BoxVectors(probes[k].box);
    starts[k] = probes[k].row + static_cast<std::ptrdiff_t>(probes[k].dx) * 4;
  }
  // The first probe screens eight candidates at a time; the others are looked at only where it
  // passes.
  int32_t x = from;
  for (; x + 8 <= to; x += 8) {
    const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(x) * 4;
    __m128i low = vectors[0].InBox(starts[0] + offset);
    __m128i high = vectors[0].InBox(starts[0] + offset + 16);
    if ((LaneBits(low) | LaneBits(high)) == 0) continue;
    for (int k = 1; k < count; ++k) {
      low = _mm_and_si128(low, vectors[k].InBox(starts[k] + offset));
      high = _mm_and_si128(high, vectors[k].InBox(starts[k] + offset + 16));
    }
    const int bits = LaneBits(low) | (LaneBits(high) << 4);
    if (bits != 0) return x + std::countr_zero(static_cast<unsigned>(bits));
  }
  return FindPassingCandidateScalar(probes, count, 4, x, to);
}

void MarkPixelsInBox(const uint8_t* row, int bytesPerPixel, int32_t count, const ColorBox& box,
                     bool outside, uint8_t* mask) {
  if (bytesPerPixel != 4) {
    MarkPixelsInBoxScalar(row, bytesPerPixel, count, box, outside, mask);
    return;
  }
  const BoxVectors vectors(box);
  const __m128i ones = _mm_set1_epi8(1);
  const __m128i flip = outside ? _mm_set1_epi8(-1) : _mm_setzero_si128();
  int32_t x = 0;
  for (; x + 16 <= count; x += 16) {
    const uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
    const __m128i low = _mm_packs_epi32(vectors.InBox(p), vectors.InBox(p + 16));
    const __m128i high = _mm_packs_epi32(vectors.InBox(p + 32), vectors.InBox(p + 48));
    const __m128i in = _mm_packs_epi16(low, high);  // 0xFF where the pixel lies in the box
    _mm_storeu_si128(reinterpret_cast<__m128i*>(mask + x),
                     _mm_and_si128(_mm_xor_si128(in, flip), ones));
  }
  MarkPixelsInBoxScalar(row + static_cast<std::ptrdiff_t>(x) * 4, 4, count - x, box, outside,
                        mask + x);
}

int QuadFailureCounter::Accepted(const uint8_t* corner, int32_t allowance) const {
  const auto count = static_cast<int32_t>(offsets_.size());
  if (allowance < 0) return 0;
  if (allowance >= count) return 0xF;
  // Per lane (candidate), the matches so far. A lane is settled once its failures exceed the
  // allowance or its matches reach count - allowance; then more tests cannot change its answer.
  const __m128i zero = _mm_setzero_si128();
  const __m128i needLess = _mm_set1_epi32(count - allowance - 1);
  const __m128i limit = _mm_set1_epi32(allowance);
  __m128i matches = zero;
  constexpr int32_t kBlock = 8;
  for (int32_t i = 0; i < count;) {
    const int32_t blockEnd = std::min(count, i + kBlock);
    for (; i < blockEnd; ++i) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(corner + offsets_[i]));
      const __m128i lo = _mm_load_si128(reinterpret_cast<const __m128i*>(bounds_[i].lo));
      const __m128i hi = _mm_load_si128(reinterpret_cast<const __m128i*>(bounds_[i].hi));
      const __m128i out = _mm_or_si128(_mm_subs_epu8(lo, v), _mm_subs_epu8(v, hi));
      matches = _mm_sub_epi32(matches, _mm_cmpeq_epi32(out, zero));  // +1 where it matches
    }
    const __m128i failures = _mm_sub_epi32(_mm_set1_epi32(i), matches);
    const __m128i settled =
        _mm_or_si128(_mm_cmpgt_epi32(failures, limit), _mm_cmpgt_epi32(matches, needLess));
    if (LaneBits(settled) == 0xF) break;
  }
  return LaneBits(_mm_cmpgt_epi32(matches, needLess));
}

#else

int QuadFailureCounter::Accepted(const uint8_t* corner, int32_t allowance) const {
  return AcceptedScalar(corner, allowance);
}

int32_t FindPassingCandidate(const RowProbe* probes, int count, int bytesPerPixel, int32_t from,
                             int32_t to) {
  return FindPassingCandidateScalar(probes, count, bytesPerPixel, from, to);
}

void MarkPixelsInBox(const uint8_t* row, int bytesPerPixel, int32_t count, const ColorBox& box,
                     bool outside, uint8_t* mask) {
  MarkPixelsInBoxScalar(row, bytesPerPixel, count, box, outside, mask);
}

#endif

}  // namespace morvane
