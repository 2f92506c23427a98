#include "imaging/bitmap.h"

#include <algorithm>
#include <cstring>

#include "imaging/pixel_format.h"

namespace morvane {

Bitmap Bitmap::Create(int32_t width, int32_t height, int bitsPerPixel) {
  Bitmap bitmap;
  const int bits = bitsPerPixel;
  if (!IsSupportedSize(width, height)) return bitmap;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return bitmap;
  bitmap.width_ = width;
  bitmap.height_ = height;
  bitmap.bits_ = bits;
  bitmap.stride_ = PaddedStride(width, bits);
  bitmap.data_.assign(static_cast<std::size_t>(bitmap.stride_) * static_cast<std::size_t>(height),
                      0);
  if (bits <= 8) bitmap.palette_.assign(std::size_t{1} << bits, 0);
  return bitmap;
}

Bitmap Bitmap::Clone() const {
  Bitmap copy;
  copy.width_ = width_;
  copy.height_ = height_;
  copy.bits_ = bits_;
  copy.stride_ = stride_;
  copy.data_ = data_;
  copy.palette_ = palette_;
  return copy;
}

Color Bitmap::GetPixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* row = Row(y);
  switch (bits_) {
    case 32:
      return MakeColor(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    case 24:
      return MakeColor(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    default: {
      const std::size_t index = static_cast<std::size_t>(ReadPackedIndex(row, x, bits_));
      return index < palette_.size() ? (palette_[index] & 0xFFFFFF) : 0;
    }
  }
}

void Bitmap::SetPixel(int32_t x, int32_t y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* row = Row(y);
  switch (bits_) {
    case 32:
      row[x * 4] = BlueOf(color);
      row[x * 4 + 1] = GreenOf(color);
      row[x * 4 + 2] = RedOf(color);
      row[x * 4 + 3] = 0;
      break;
    case 24:
      row[x * 3] = BlueOf(color);
      row[x * 3 + 1] = GreenOf(color);
      row[x * 3 + 2] = RedOf(color);
      break;
    default: {
      const int index = NearestPaletteIndex(
          palette_.size(), [this](std::size_t i) { return palette_[i]; }, color);
      if (index >= 0) WritePackedIndex(row, x, bits_, index);
      break;
    }
  }
}

void Bitmap::Fill(Color color) {
  if (IsNull()) return;
  if (bits_ <= 8) {
    // Fill the first row pixel by pixel, then copy it down.
    for (int32_t x = 0; x < width_; ++x) SetPixel(x, 0, color);
  } else {
    uint8_t* row = Row(0);
    const int bytes = bits_ / 8;
    for (int32_t x = 0; x < width_; ++x) {
      row[x * bytes] = BlueOf(color);
      row[x * bytes + 1] = GreenOf(color);
      row[x * bytes + 2] = RedOf(color);
      if (bytes == 4) row[x * bytes + 3] = 0;
    }
  }
  for (int32_t y = 1; y < height_; ++y) std::memcpy(Row(y), Row(0), static_cast<size_t>(stride_));
}

Bitmap ConvertToDisplayFormat(const Bitmap& bitmap) {
  if (bitmap.IsNull()) return Bitmap();
  if (bitmap.BitsPerPixel() == 32) return bitmap.Clone();
  Bitmap out = Bitmap::Create(bitmap.Width(), bitmap.Height(), 32);
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    const uint8_t* src = bitmap.Row(y);
    uint8_t* dst = out.Row(y);
    if (bitmap.BitsPerPixel() == 24) {
      for (int32_t x = 0; x < bitmap.Width(); ++x) {
        dst[x * 4] = src[x * 3];
        dst[x * 4 + 1] = src[x * 3 + 1];
        dst[x * 4 + 2] = src[x * 3 + 2];
      }
    } else {
      for (int32_t x = 0; x < bitmap.Width(); ++x) {
        const Color c = bitmap.GetPixel(x, y);
        dst[x * 4] = BlueOf(c);
        dst[x * 4 + 1] = GreenOf(c);
        dst[x * 4 + 2] = RedOf(c);
      }
    }
  }
  return out;
}

}  // namespace morvane
