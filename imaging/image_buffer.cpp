#include "imaging/image_buffer.h"

#include <cstring>

#include "imaging/pixel_format.h"

namespace morvane {
namespace {

// Field offsets of the 40-byte header.
constexpr std::size_t kOffWidth = 4;
constexpr std::size_t kOffHeight = 8;
constexpr std::size_t kOffPlanes = 12;
constexpr std::size_t kOffBitCount = 14;
constexpr std::size_t kOffCompression = 16;
constexpr std::size_t kOffSizeImage = 20;
constexpr std::size_t kOffXPelsPerMeter = 24;
constexpr std::size_t kOffYPelsPerMeter = 28;
constexpr std::size_t kOffClrUsed = 32;
constexpr std::size_t kOffClrImportant = 36;
constexpr uint32_t kPelsPerMeter = 3780;  // 96 dots per inch

void Put32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
uint32_t Get32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t Get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The bit-depth rule: <=1 -> 1, 2..4 -> 4, 5..8 -> 8, anything above -> 24.
int NormalizedDepth(int bitsPerPixel) {
  if (bitsPerPixel <= 1) return 1;
  if (bitsPerPixel <= 4) return 4;
  if (bitsPerPixel <= 8) return 8;
  return 24;
}

}  // namespace

bool ImageBuffer::Allocate(int32_t width, int32_t height, int bitsPerPixel) {
  Clear();
  if (!IsSupportedSize(width, height)) return false;
  const int bits = NormalizedDepth(bitsPerPixel);
  const uint32_t paletteEntries = bits == 24 ? 0u : (1u << bits);
  const int32_t stride = PaddedStride(width, bits);
  const uint32_t imageSize = static_cast<uint32_t>(stride) * static_cast<uint32_t>(height);
  block_.assign(kHeaderSize + 4 * std::size_t{paletteEntries} + imageSize, 0);
  uint8_t* h = block_.data();
  Put32(h, kHeaderSize);
  Put32(h + kOffWidth, static_cast<uint32_t>(width));
  Put32(h + kOffHeight, static_cast<uint32_t>(height));
  Put16(h + kOffPlanes, 1);
  Put16(h + kOffBitCount, static_cast<uint16_t>(bits));
  Put32(h + kOffCompression, 0);
  Put32(h + kOffSizeImage, imageSize);
  Put32(h + kOffXPelsPerMeter, kPelsPerMeter);
  Put32(h + kOffYPelsPerMeter, kPelsPerMeter);
  Put32(h + kOffClrUsed, paletteEntries);
  Put32(h + kOffClrImportant, 0);
  return true;
}

void ImageBuffer::Clear() {
  block_.clear();
  block_.shrink_to_fit();
  lastColor_ = 0;
  lastIndex_ = -1;
}

int32_t ImageBuffer::Width() const {
  return IsEmpty() ? 0 : static_cast<int32_t>(Get32(block_.data() + kOffWidth));
}
int32_t ImageBuffer::Height() const {
  return IsEmpty() ? 0 : static_cast<int32_t>(Get32(block_.data() + kOffHeight));
}
int ImageBuffer::BitsPerPixel() const {
  return IsEmpty() ? 0 : Get16(block_.data() + kOffBitCount);
}
int32_t ImageBuffer::RowStride() const {
  return IsEmpty() ? 0 : PaddedStride(Width(), BitsPerPixel());
}
bool ImageBuffer::HasPalette() const {
  return !IsEmpty() && Get32(block_.data() + kOffClrUsed) != 0;
}

uint8_t* ImageBuffer::Bits(int32_t row) {
  return const_cast<uint8_t*>(static_cast<const ImageBuffer*>(this)->Bits(row));
}

const uint8_t* ImageBuffer::Bits(int32_t row) const {
  if (IsEmpty() || row < 0 || row >= Height()) return nullptr;
  const std::size_t paletteBytes = 4 * std::size_t{Get32(block_.data() + kOffClrUsed)};
  return block_.data() + kHeaderSize + paletteBytes +
         static_cast<std::size_t>(row) * static_cast<std::size_t>(RowStride());
}

bool ImageBuffer::FromBitmap(const Bitmap& bitmap) {
  Clear();
  if (bitmap.IsNull()) return false;
  if (!Allocate(bitmap.Width(), bitmap.Height(), bitmap.BitsPerPixel())) return false;
  const int32_t width = bitmap.Width();
  const int32_t height = bitmap.Height();
  const int bits = BitsPerPixel();
  if (bits <= 8) {
    uint8_t* palette = block_.data() + kHeaderSize;
    const std::size_t entries = std::size_t{1} << bits;
    for (std::size_t i = 0; i < entries && i < bitmap.Palette().size(); ++i) {
      const Color c = bitmap.Palette()[i];
      palette[i * 4] = BlueOf(c);
      palette[i * 4 + 1] = GreenOf(c);
      palette[i * 4 + 2] = RedOf(c);
      palette[i * 4 + 3] = 0;
    }
  }
  const int sourceBytes = bitmap.BitsPerPixel() / 8;  // 4 or 3 for true colour
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* src = bitmap.Row(y);
    uint8_t* dst = Bits(height - 1 - y);
    if (bits <= 8 || sourceBytes == 3) {
      std::memcpy(dst, src, static_cast<std::size_t>(RowStride()));
    } else {
      for (int32_t x = 0; x < width; ++x) {
        dst[x * 3] = src[x * sourceBytes];
        dst[x * 3 + 1] = src[x * sourceBytes + 1];
        dst[x * 3 + 2] = src[x * sourceBytes + 2];
      }
    }
  }
  return true;
}

uint32_t ImageBuffer::PixelColor(int32_t x, int32_t y) const {
  if (IsEmpty()) return 0;
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) x = y = 0;
  const uint8_t* row = Bits(y);
  const int bits = BitsPerPixel();
  if (bits == 24)
    return uint32_t{row[x * 3]} | (uint32_t{row[x * 3 + 1]} << 8) |
           (uint32_t{row[x * 3 + 2]} << 16);
  const int index = ReadPackedIndex(row, x, bits);
  return Get32(block_.data() + kHeaderSize + 4 * static_cast<std::size_t>(index));
}

void ImageBuffer::SetPixel(int32_t x, int32_t y, Color color) {
  if (IsEmpty() || x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  uint8_t* row = Bits(y);
  const int bits = BitsPerPixel();
  if (bits == 24) {
    row[x * 3] = BlueOf(color);
    row[x * 3 + 1] = GreenOf(color);
    row[x * 3 + 2] = RedOf(color);
    return;
  }
  if (lastIndex_ < 0 || color != lastColor_) {
    const uint8_t* palette = block_.data() + kHeaderSize;
    lastIndex_ = NearestPaletteIndex(
        std::size_t{1} << bits,
        [palette](std::size_t i) {
          return MakeColor(palette[i * 4 + 2], palette[i * 4 + 1], palette[i * 4]);
        },
        color);
    lastColor_ = color;
  }
  WritePackedIndex(row, x, bits, lastIndex_);
}

Bitmap ImageBuffer::ToBitmap() const {
  if (IsEmpty()) return Bitmap();
  const int32_t width = Width();
  const int32_t height = Height();
  const int bits = BitsPerPixel();
  Bitmap bitmap = Bitmap::Create(width, height, bits);
  if (bitmap.IsNull()) return bitmap;
  if (bits <= 8) {
    const uint8_t* palette = block_.data() + kHeaderSize;
    for (std::size_t i = 0; i < bitmap.Palette().size(); ++i) {
      bitmap.Palette()[i] = MakeColor(palette[i * 4 + 2], palette[i * 4 + 1], palette[i * 4]);
    }
  }
  for (int32_t y = 0; y < height; ++y) {
    std::memcpy(bitmap.Row(y), Bits(height - 1 - y), static_cast<std::size_t>(RowStride()));
  }
  return bitmap;
}

}  // namespace morvane
