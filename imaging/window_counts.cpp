#include "imaging/window_counts.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane {

void UpdateColumnCountsScalar(uint16_t* counts, const uint8_t* leaving, const uint8_t* entering,
                              int32_t width) {
  for (int32_t x = 0; x < width; ++x) {
    const int leave = leaving != nullptr ? leaving[x] : 0;
    counts[x] = static_cast<uint16_t>(counts[x] - leave + entering[x]);
  }
}

void PrefixSumsScalar(const uint16_t* counts, int32_t width, uint16_t* prefix) {
  uint16_t sum = prefix[0];
  for (int32_t x = 0; x < width; ++x) {
    sum = static_cast<uint16_t>(sum + counts[x]);
    prefix[x + 1] = sum;
  }
}

void AddShortfallsScalar(const uint16_t* prefix, int32_t windowWidth, int32_t candidates,
                         uint16_t members, uint16_t* bound) {
  for (int32_t x = 0; x < candidates; ++x) {
    const auto window = static_cast<uint16_t>(prefix[x + windowWidth] - prefix[x]);
    const int shortfall = members > window ? members - window : 0;
    const int sum = bound[x] + shortfall;
    bound[x] = static_cast<uint16_t>(sum > 0xFFFF ? 0xFFFF : sum);
  }
}

int32_t NextWithinAllowanceScalar(const uint16_t* bound, int32_t from, int32_t candidates,
                                  uint16_t allowance) {
  for (int32_t x = from; x < candidates; ++x) {
    if (bound[x] <= allowance) return x;
  }
  return candidates;
}

#if defined(__SSE2__)

namespace {
__m128i Load(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
void Store(void* p, __m128i v) {
  _mm_storeu_si128(static_cast<__m128i*>(p), v);
}
}  // namespace

void UpdateColumnCounts(uint16_t* counts, const uint8_t* leaving, const uint8_t* entering,
                        int32_t width) {
  const __m128i zero = _mm_setzero_si128();
  int32_t x = 0;
  for (; x + 16 <= width; x += 16) {
    const __m128i in = Load(entering + x);
    const __m128i out = leaving != nullptr ? Load(leaving + x) : zero;
    __m128i low = Load(counts + x);
    __m128i high = Load(counts + x + 8);
    low = _mm_add_epi16(_mm_sub_epi16(low, _mm_unpacklo_epi8(out, zero)),
                        _mm_unpacklo_epi8(in, zero));
    high = _mm_add_epi16(_mm_sub_epi16(high, _mm_unpackhi_epi8(out, zero)),
                         _mm_unpackhi_epi8(in, zero));
    Store(counts + x, low);
    Store(counts + x + 8, high);
  }
  UpdateColumnCountsScalar(counts + x, leaving != nullptr ? leaving + x : nullptr, entering + x,
                           width - x);
}

void PrefixSums(const uint16_t* counts, int32_t width, uint16_t* prefix) {
  prefix[0] = 0;
  __m128i carry = _mm_setzero_si128();  // the sum so far in every lane
  int32_t x = 0;
  for (; x + 8 <= width; x += 8) {
    __m128i v = Load(counts + x);
    v = _mm_add_epi16(v, _mm_slli_si128(v, 2));
    v = _mm_add_epi16(v, _mm_slli_si128(v, 4));
    v = _mm_add_epi16(v, _mm_slli_si128(v, 8));
    v = _mm_add_epi16(v, carry);
    Store(prefix + x + 1, v);
    carry = _mm_shufflehi_epi16(v, 0xFF);
    carry = _mm_unpackhi_epi64(carry, carry);
  }
  PrefixSumsScalar(counts + x, width - x, prefix + x);
}

void AddShortfalls(const uint16_t* prefix, int32_t windowWidth, int32_t candidates,
                   uint16_t members, uint16_t* bound) {
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(members));
  int32_t x = 0;
  for (; x + 8 <= candidates; x += 8) {
    const __m128i window = _mm_sub_epi16(Load(prefix + x + windowWidth), Load(prefix + x));
    const __m128i shortfall = _mm_subs_epu16(wanted, window);
    Store(bound + x, _mm_adds_epu16(Load(bound + x), shortfall));
  }
  AddShortfallsScalar(prefix + x, windowWidth, candidates - x, members, bound + x);
}

int32_t NextWithinAllowance(const uint16_t* bound, int32_t from, int32_t candidates,
                            uint16_t allowance) {
  const __m128i limit = _mm_set1_epi16(static_cast<short>(allowance));
  const __m128i zero = _mm_setzero_si128();
  int32_t x = from;
  for (; x + 8 <= candidates; x += 8) {
    const __m128i over = _mm_subs_epu16(Load(bound + x), limit);  // 0 where bound <= allowance
    const int bits = _mm_movemask_epi8(_mm_cmpeq_epi16(over, zero));
    if (bits != 0) return x + std::countr_zero(static_cast<unsigned>(bits)) / 2;
  }
  return NextWithinAllowanceScalar(bound, x, candidates, allowance);
}

#else

void PrefixSums(const uint16_t* counts, int32_t width, uint16_t* prefix) {
  prefix[0] = 0;
  PrefixSumsScalar(counts, width, prefix);
}
void UpdateColumnCounts(uint16_t* counts, const uint8_t* leaving, const uint8_t* entering,
                        int32_t width) {
  UpdateColumnCountsScalar(counts, leaving, entering, width);
}
void AddShortfalls(const uint16_t* prefix, int32_t windowWidth, int32_t candidates,
                   uint16_t members, uint16_t* bound) {
  AddShortfallsScalar(prefix, windowWidth, candidates, members, bound);
}
int32_t NextWithinAllowance(const uint16_t* bound, int32_t from, int32_t candidates,
                            uint16_t allowance) {
  return NextWithinAllowanceScalar(bound, from, candidates, allowance);
}

#endif

}  // namespace morvane
