// Small helpers for comparing painted pictures.
#pragma once

#include <cstdint>

#include "imaging/bitmap.h"
#include "platform/geometry.h"

namespace morvane::test {

// The bounding box of the pixels in which `a` and `b` (of one size) differ; a box with
// right < left when they are equal.
inline InclusiveRect DifferenceBox(const Bitmap& a, const Bitmap& b) {
  InclusiveRect box{INT32_MAX, INT32_MAX, -1, -1};
  for (int32_t y = 0; y < a.Height(); ++y) {
    for (int32_t x = 0; x < a.Width(); ++x) {
      if ((a.GetPixel(x, y) & 0xFFFFFF) == (b.GetPixel(x, y) & 0xFFFFFF)) continue;
      if (x < box.left) box.left = x;
      if (y < box.top) box.top = y;
      if (x > box.right) box.right = x;
      if (y > box.bottom) box.bottom = y;
    }
  }
  return box;
}

inline bool IsEmptyBox(const InclusiveRect& box) {
  return box.right < box.left;
}

// The bounding box of the pixels of `image` that are not pure white.
inline InclusiveRect InkBox(const Bitmap& image) {
  InclusiveRect box{INT32_MAX, INT32_MAX, -1, -1};
  for (int32_t y = 0; y < image.Height(); ++y) {
    for (int32_t x = 0; x < image.Width(); ++x) {
      if ((image.GetPixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
      if (x < box.left) box.left = x;
      if (y < box.top) box.top = y;
      if (x > box.right) box.right = x;
      if (y > box.bottom) box.bottom = y;
    }
  }
  return box;
}

inline Bitmap SolidBitmap(int32_t width, int32_t height, Color color, int bits = 32) {
  Bitmap b = Bitmap::Create(width, height, bits);
  b.Fill(color);
  return b;
}

}  // namespace morvane::test
