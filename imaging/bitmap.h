// Bitmap: our stand-in for a platform bitmap handle. An owned block of pixels in a display-like
// format, moved and never shared: a function that "hands out" a bitmap returns one by value and
// the caller owns it; a function that takes `const Bitmap&` never keeps it.
//
// Layout: rows top-down (row 0 is the top row), each row `Stride()` bytes, padded to 4 bytes.
//  - 32 bits per pixel: bytes blue, green, red, unused (the usual true-colour display format);
//  - 24 bits per pixel: bytes blue, green, red;
//  - 8, 4 or 1 bits per pixel: palette indices, leftmost pixel in the most significant bits,
//    with a palette of 2^bits entries (see Palette()).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace morvane {

class Bitmap {
 public:
  Bitmap() = default;  // the null bitmap
  // A zero-filled bitmap; the null bitmap when width or height is not positive or the depth is not
  // one of 1, 4, 8, 24, 32. Palette depths get a palette of 2^bits entries, all black.
  // Sizes beyond 16384 pixels a side are refused the same way.
  static Bitmap Create(int32_t width, int32_t height, int bitsPerPixel = 32);

  Bitmap(Bitmap&&) noexcept = default;
  Bitmap& operator=(Bitmap&&) noexcept = default;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  Bitmap Clone() const;

  bool IsNull() const { return width_ == 0; }
  explicit operator bool() const { return !IsNull(); }

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int BitsPerPixel() const { return bits_; }
  int32_t Stride() const { return stride_; }

  uint8_t* Row(int32_t y) { return data_.data() + static_cast<std::size_t>(y) * stride_; }
  const uint8_t* Row(int32_t y) const {
    return data_.data() + static_cast<std::size_t>(y) * stride_;
  }

  // Palette entries as 0x00BBGGRR colours; empty for 24 and 32 bits per pixel.
  std::vector<Color>& Palette() { return palette_; }
  const std::vector<Color>& Palette() const { return palette_; }

  // Per-pixel access for tests and tools (not for search loops). Outside the bitmap: GetPixel
  // gives 0 and SetPixel does nothing. On a palette bitmap SetPixel stores the nearest entry.
  Color GetPixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, Color color);
  void Fill(Color color);

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  int bits_ = 0;
  int32_t stride_ = 0;
  std::vector<uint8_t> data_;
  std::vector<Color> palette_;
};

// A 32-bit copy of any bitmap (palette entries resolved), as a display of true colour holds it;
// null for a null bitmap.
Bitmap ConvertToDisplayFormat(const Bitmap& bitmap);

}  // namespace morvane
