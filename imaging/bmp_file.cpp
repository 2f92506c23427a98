#include "imaging/bmp_file.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "imaging/pixel_format.h"

namespace morvane {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

const char* CompressionName(uint32_t compression) {
  switch (compression) {
    case 1:
      return "RLE8";
    case 2:
      return "RLE4";
    case 4:
      return "JPEG";
    case 5:
      return "PNG";
    default:
      return "unknown";
  }
}

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
  return text;
}

// A channel mask is one run of set bits within the pixel's bits.
bool IsChannelMask(uint32_t mask, uint16_t bits) {
  if (mask == 0 || (bits < 32 && (mask >> bits) != 0)) return false;
  const uint32_t low = mask >> std::countr_zero(mask);
  return (low & (low + 1)) == 0;
}

// One channel of a pixel through its mask, scaled to 0..255.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  const int shift = std::countr_zero(mask);
  const int width = std::popcount(mask);
  const uint32_t value = (pixel & mask) >> shift;
  if (width >= 8) return static_cast<uint8_t>(value >> (width - 8));
  const uint32_t max = (uint32_t{1} << width) - 1;
  return static_cast<uint8_t>((value * 255 + max / 2) / max);
}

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

Bitmap DecodeBmp(const uint8_t* data, std::size_t size, std::string* why) {
  const auto fail = [why](std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return Bitmap();
  };
  if (data == nullptr || size < 2 || data[0] != 'B' || data[1] != 'M') {
    return fail("not a BMP file (it does not start with \"BM\")");
  }
  // 40 is the classic header; 52, 56, 108 and 124 extend it and share its first 40 bytes.
  if (size >= kFileHeaderSize + 4 && Read32(data + kFileHeaderSize) < kInfoHeaderSize) {
    return fail("unsupported header of " + std::to_string(Read32(data + kFileHeaderSize)) +
                " bytes (an OS/2 bitmap; headers of 40 bytes and more are read)");
  }
  if (size < kFileHeaderSize + kInfoHeaderSize) {
    return fail("truncated: " + std::to_string(size) + " bytes, less than the " +
                std::to_string(kFileHeaderSize + kInfoHeaderSize) + " of the headers");
  }
  const uint64_t pixelOffset = Read32(data + 10);
  const uint8_t* info = data + kFileHeaderSize;
  const uint64_t infoSize = Read32(info);
  if (kFileHeaderSize + infoSize > size) {
    return fail("truncated: its header of " + std::to_string(infoSize) +
                " bytes runs past the end of the file (" + std::to_string(size) + " bytes)");
  }
  const int32_t width = static_cast<int32_t>(Read32(info + 4));
  const int32_t rawHeight = static_cast<int32_t>(Read32(info + 8));
  const uint16_t planes = Read16(info + 12);
  const uint16_t bits = Read16(info + 14);
  const uint32_t compression = Read32(info + 16);
  const uint32_t colorsUsed = Read32(info + 32);
  if (planes != 1) return fail("malformed: " + std::to_string(planes) + " planes (must be 1)");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return fail("unsupported: " + std::to_string(bits) +
                " bits per pixel (1, 4, 8, 16, 24 and 32 are read)");
  }
  const bool bitFields = compression == kBitFields || compression == kAlphaBitFields;
  if (compression != kUncompressed && !bitFields) {
    return fail("unsupported compression " + std::to_string(compression) + " (" +
                CompressionName(compression) +
                "; only uncompressed and bit-field images are read)");
  }
  if (bitFields && bits != 16 && bits != 32) {
    return fail("malformed: bit fields with " + std::to_string(bits) +
                " bits per pixel (only 16 and 32 can have them)");
  }
  const bool topDown = rawHeight < 0;
  const int64_t height = topDown ? -int64_t{rawHeight} : int64_t{rawHeight};
  if (width <= 0 || height <= 0) {
    return fail("malformed: " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
  }
  if (!IsSupportedSize(width, height)) {
    return fail("too large: " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels (at most " + std::to_string(kMaxImageSide) + " on a side)");
  }

  // Channel masks: in the header from 52 bytes on; after a 40-byte header, right behind it.
  std::array<uint32_t, 3> masks = bits == 16 ? std::array<uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                                             : std::array<uint32_t, 3>{0xFF0000, 0xFF00, 0xFF};
  uint64_t tableOffset = kFileHeaderSize + infoSize;
  if (bitFields) {
    const uint8_t* at = info + kInfoHeaderSize;
    if (infoSize < kInfoHeaderSize + 12) {
      const uint64_t maskBytes = compression == kAlphaBitFields ? 16 : 12;
      if (tableOffset + maskBytes > size) return fail("truncated: its bit-field masks are missing");
      at = data + tableOffset;
      tableOffset += maskBytes;
    }
    masks = {Read32(at), Read32(at + 4), Read32(at + 8)};
    for (const uint32_t mask : masks) {
      if (!IsChannelMask(mask, bits)) {
        return fail("malformed: bit-field mask 0x" + Hex(mask) + " for " + std::to_string(bits) +
                    " bits per pixel");
      }
    }
  }

  // Palette: right after the headers (and masks), 4 bytes an entry (blue, green, red, reserved).
  const uint64_t paletteOffset = tableOffset;
  uint64_t paletteEntries = 0;
  if (bits <= 8) {
    const uint64_t maxEntries = uint64_t{1} << bits;
    paletteEntries = colorsUsed == 0 ? maxEntries : colorsUsed;
    if (paletteEntries > maxEntries) {
      return fail("malformed: a palette of " + std::to_string(paletteEntries) + " colours for " +
                  std::to_string(bits) + " bits per pixel");
    }
    if (paletteOffset + 4 * paletteEntries > size) {
      return fail("truncated: its palette of " + std::to_string(paletteEntries) +
                  " colours runs past the end of the file");
    }
    if (pixelOffset < paletteOffset + 4 * paletteEntries) {
      return fail("malformed: the pixels start at byte " + std::to_string(pixelOffset) +
                  ", inside the palette");
    }
  }
  if (pixelOffset < paletteOffset) {
    return fail("malformed: the pixels start at byte " + std::to_string(pixelOffset) +
                ", inside the headers");
  }
  const int64_t stride = PaddedStride(width, bits);
  const uint64_t pixelBytes = static_cast<uint64_t>(stride * height);
  if (pixelOffset + pixelBytes > size) {
    return fail("truncated: " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels need " + std::to_string(pixelBytes) + " bytes from byte " +
                std::to_string(pixelOffset) + ", the file has " + std::to_string(size));
  }

  if (bits == 16 || (bitFields && bits == 32)) {
    // Channels through their masks, into a 32-bit bitmap.
    Bitmap bitmap = Bitmap::Create(width, static_cast<int32_t>(height), 32);
    if (bitmap.IsNull()) return fail("too large to hold in memory");
    for (int64_t row = 0; row < height; ++row) {
      const uint8_t* src = data + pixelOffset + row * stride;
      uint8_t* dst = bitmap.Row(static_cast<int32_t>(topDown ? row : height - 1 - row));
      for (int32_t x = 0; x < width; ++x) {
        const uint32_t pixel = bits == 16 ? Read16(src + 2 * x) : Read32(src + 4 * x);
        dst[x * 4] = Channel(pixel, masks[2]);
        dst[x * 4 + 1] = Channel(pixel, masks[1]);
        dst[x * 4 + 2] = Channel(pixel, masks[0]);
        dst[x * 4 + 3] = 0;
      }
    }
    return bitmap;
  }

  Bitmap bitmap = Bitmap::Create(width, static_cast<int32_t>(height), bits);
  if (bitmap.IsNull()) return fail("too large to hold in memory");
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

Bitmap LoadBmpFile(const std::string& path, std::string* why) {
  const auto fail = [why](std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return Bitmap();
  };
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return fail("a folder, not a file");
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) {
    const int code = errno;
    return fail(std::string("cannot open it") +
                (code != 0 ? ": " + std::string(std::strerror(code)) : ""));
  }
  const std::streamoff length = file.tellg();
  // No valid file of ours is larger than a 16384-square 32-bit image and its headers.
  constexpr std::streamoff kMaxLength =
      std::streamoff{kMaxImageSide} * kMaxImageSide * 4 + (1 << 16);
  if (length < 0) return fail("cannot read it");
  if (length == 0) return fail("empty file");
  if (length > kMaxLength) {
    return fail("too large: " + std::to_string(length) + " bytes (at most " +
                std::to_string(kMaxLength) + ")");
  }
  std::vector<uint8_t> bytes(static_cast<std::size_t>(length));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), length)) return fail("cannot read it");
  return DecodeBmp(bytes.data(), bytes.size(), why);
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
