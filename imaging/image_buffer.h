// ImageBuffer: a packed device-independent bitmap in process memory (40-byte header, palette,
// bottom-up rows with four-byte strides), the image on which every pixel loop runs.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"
#include "platform/geometry.h"

namespace morvane {

class ImageBuffer {
 public:
  static constexpr int kHeaderSize = 40;

  ImageBuffer() = default;
  virtual ~ImageBuffer() = default;
  ImageBuffer(const ImageBuffer&) = delete;
  ImageBuffer& operator=(const ImageBuffer&) = delete;

  // Copy of a bitmap, converted as the platform would: 32 bits per pixel become 24-bit rows,
  // palette depths keep their indices and fill the palette. A null bitmap fails, leaving it empty.
  bool FromBitmap(const Bitmap& bitmap);
  // New block of that size; depth by the bit-depth rule (<=1 -> 1, 2..4 -> 4, 5..8 -> 8, else 24).
  bool Allocate(int32_t width, int32_t height, int bitsPerPixel);
  void Clear();

  int32_t Width() const;
  int32_t Height() const;
  int32_t RowStride() const;
  int BitsPerPixel() const;
  bool HasPalette() const;
  bool IsEmpty() const { return block_.empty(); }

  // Stored row `row` (0 is the bottom row); null when empty or row out of range.
  uint8_t* Bits(int32_t row);
  const uint8_t* Bits(int32_t row) const;

  // (x, y) with y counted from the bottom row. Returns the 4-byte entry (blue, green, red,
  // reserved) read as a little-endian value: blue in bits 0-7, green 8-15, red 16-23.
  // Outside the image: the colour of pixel (0,0); an empty buffer gives 0.
  uint32_t PixelColor(int32_t x, int32_t y) const;
  // Colour as 0x00BBGGRR. Palette images store the nearest palette entry.
  void SetPixel(int32_t x, int32_t y, Color color);

  // A new 24-bit (or palette) bitmap holding a copy of the pixels; null for an empty buffer.
  Bitmap ToBitmap() const;

  // The whole packed block: header, palette, rows.
  const std::vector<uint8_t>& Block() const { return block_; }

 private:
  std::vector<uint8_t> block_;
  Color lastColor_ = 0;
  int lastIndex_ = -1;
};

}  // namespace morvane
