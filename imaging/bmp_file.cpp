#include "imaging/bmp_file.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "imaging/pixel_format.h"

namespace morvane {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

uint32_t Read32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t Read16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void Write32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Write16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

Bitmap DecodeBmp(const uint8_t* data, std::size_t size) {
  if (data == nullptr || size < kFileHeaderSize + kInfoHeaderSize) return Bitmap();
  if (data[0] != 'B' || data[1] != 'M') return Bitmap();
  const uint64_t pixelOffset = Read32(data + 10);
  const uint8_t* info = data + kFileHeaderSize;
  const uint64_t infoSize = Read32(info);
  // 40 is the classic header; 52, 56, 108 and 124 extend it and share its first 40 bytes.
  if (infoSize < kInfoHeaderSize || kFileHeaderSize + infoSize > size) return Bitmap();
  const int32_t width = static_cast<int32_t>(Read32(info + 4));
  const int32_t rawHeight = static_cast<int32_t>(Read32(info + 8));
  const uint16_t planes = Read16(info + 12);
  const uint16_t bits = Read16(info + 14);
  const uint32_t compression = Read32(info + 16);
  const uint32_t colorsUsed = Read32(info + 32);
  if (planes != 1 || compression != 0) return Bitmap();
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return Bitmap();
  const bool topDown = rawHeight < 0;
  const int64_t height = topDown ? -int64_t{rawHeight} : int64_t{rawHeight};
  if (!IsSupportedSize(width, height)) return Bitmap();

  // Palette: right after the info header, 4 bytes an entry (blue, green, red, reserved).
  const uint64_t paletteOffset = kFileHeaderSize + infoSize;
  uint64_t paletteEntries = 0;
  if (bits <= 8) {
    const uint64_t maxEntries = uint64_t{1} << bits;
    paletteEntries = colorsUsed == 0 ? maxEntries : colorsUsed;
    if (paletteEntries > maxEntries) return Bitmap();
    if (paletteOffset + 4 * paletteEntries > size) return Bitmap();
    if (pixelOffset < paletteOffset + 4 * paletteEntries) return Bitmap();
  }
  if (pixelOffset < paletteOffset) return Bitmap();
  const int64_t stride = PaddedStride(width, bits);
  if (pixelOffset + static_cast<uint64_t>(stride * height) > size) return Bitmap();

  Bitmap bitmap = Bitmap::Create(width, static_cast<int32_t>(height), bits);
  if (bitmap.IsNull()) return bitmap;
  for (uint64_t i = 0; i < paletteEntries; ++i) {
    const uint8_t* entry = data + paletteOffset + 4 * i;
    bitmap.Palette()[i] = MakeColor(entry[2], entry[1], entry[0]);
  }
  for (int64_t row = 0; row < height; ++row) {
    const int64_t y = topDown ? row : height - 1 - row;
    std::memcpy(bitmap.Row(static_cast<int32_t>(y)), data + pixelOffset + row * stride,
                static_cast<std::size_t>(stride));
  }
  if (bits == 32) {
    // The fourth byte of a 32-bit pixel is unused; keep it 0 as everywhere else.
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
      uint8_t* row = bitmap.Row(y);
      for (int32_t x = 0; x < width; ++x) row[x * 4 + 3] = 0;
    }
  }
  return bitmap;
}

Bitmap LoadBmpFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return Bitmap();
  const std::streamoff length = file.tellg();
  // No valid file of ours is larger than a 16384-square 32-bit image and its headers.
  constexpr std::streamoff kMaxLength =
      std::streamoff{kMaxImageSide} * kMaxImageSide * 4 + (1 << 16);
  if (length <= 0 || length > kMaxLength) return Bitmap();
  std::vector<uint8_t> bytes(static_cast<std::size_t>(length));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), length)) return Bitmap();
  return DecodeBmp(bytes.data(), bytes.size());
}

bool SaveBmp24(const Bitmap& bitmap, const std::string& path) {
  if (bitmap.IsNull()) return false;
  const int32_t width = bitmap.Width();
  const int32_t height = bitmap.Height();
  const uint32_t stride = static_cast<uint32_t>(PaddedStride(width, 24));
  const uint32_t imageSize = stride * static_cast<uint32_t>(height);
  const uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
  std::vector<uint8_t> out;
  out.reserve(offset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Write32(out, offset + imageSize);
  Write32(out, 0);  // reserved
  Write32(out, offset);
  Write32(out, kInfoHeaderSize);
  Write32(out, static_cast<uint32_t>(width));
  Write32(out, static_cast<uint32_t>(height));  // positive: bottom-up rows
  Write16(out, 1);
  Write16(out, 24);
  Write32(out, 0);  // uncompressed
  Write32(out, imageSize);
  Write32(out, 3780);
  Write32(out, 3780);
  Write32(out, 0);
  Write32(out, 0);
  std::vector<uint8_t> row(stride, 0);
  for (int32_t y = height - 1; y >= 0; --y) {
    const uint8_t* src = bitmap.Row(y);
    if (bitmap.BitsPerPixel() == 24) {
      std::memcpy(row.data(), src, stride);
    } else if (bitmap.BitsPerPixel() == 32) {
      for (int32_t x = 0; x < width; ++x) std::memcpy(&row[x * 3], &src[x * 4], 3);
    } else {
      for (int32_t x = 0; x < width; ++x) {
        const Color c = bitmap.GetPixel(x, y);
        row[x * 3] = BlueOf(c);
        row[x * 3 + 1] = GreenOf(c);
        row[x * 3 + 2] = RedOf(c);
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  file.close();
  return !file.fail();
}

}  // namespace morvane
