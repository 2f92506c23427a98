#include "imaging/pixel_box.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane {

int32_t FindPixelInBoxScalar(const uint8_t* row, int bytesPerPixel, int32_t from, int32_t to,
                             const ColorBox& box) {
  for (int32_t x = from; x < to; ++x) {
    if (box.Contains(row + static_cast<std::ptrdiff_t>(x) * bytesPerPixel)) return x;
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

#if defined(__SSE2__)
namespace {

// Four-byte pixels: a pixel lies in the box when no byte falls below its low bound or above its
// high bound. The unused fourth byte gets the bounds 0 and 255, so it never fails.
struct BoxVectors {
  __m128i lo;
  __m128i hi;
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

int LaneBits(__m128i lanes) { return _mm_movemask_ps(_mm_castsi128_ps(lanes)); }

}  // namespace

int32_t FindPixelInBox(const uint8_t* row, int bytesPerPixel, int32_t from, int32_t to,
                       const ColorBox& box) {
  if (bytesPerPixel != 4) return FindPixelInBoxScalar(row, bytesPerPixel, from, to, box);
  const BoxVectors vectors(box);
  int32_t x = from;
  for (; x + 8 <= to; x += 8) {
    const uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
    const int bits = LaneBits(vectors.InBox(p)) | (LaneBits(vectors.InBox(p + 16)) << 4);
    if (bits != 0) return x + __builtin_ctz(static_cast<unsigned>(bits));
  }
  for (; x + 4 <= to; x += 4) {
    const int bits = LaneBits(vectors.InBox(row + static_cast<std::ptrdiff_t>(x) * 4));
    if (bits != 0) return x + __builtin_ctz(static_cast<unsigned>(bits));
  }
  return FindPixelInBoxScalar(row, 4, x, to, box);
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

#else

int32_t FindPixelInBox(const uint8_t* row, int bytesPerPixel, int32_t from, int32_t to,
                       const ColorBox& box) {
  return FindPixelInBoxScalar(row, bytesPerPixel, from, to, box);
}

void MarkPixelsInBox(const uint8_t* row, int bytesPerPixel, int32_t count, const ColorBox& box,
                     bool outside, uint8_t* mask) {
  MarkPixelsInBoxScalar(row, bytesPerPixel, count, box, outside, mask);
}

#endif

}  // namespace morvane
