#include "imaging/png_file.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <fstream>

namespace morvane {
namespace {

uint32_t Crc32(const uint8_t* data, std::size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, Crc32(out.data() + typeAt, data.size() + 4));
}

}  // namespace

std::vector<uint8_t> StoredDeflate(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> z = {0x78, 0x01};
  uint32_t a = 1, b = 0;
  for (const uint8_t byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  std::size_t at = 0;
  do {  // an empty input still gets its one final block
    const std::size_t size = std::min<std::size_t>(65535, bytes.size() - at);
    z.push_back(at + size == bytes.size() ? 1 : 0);
    z.push_back(static_cast<uint8_t>(size));
    z.push_back(static_cast<uint8_t>(size >> 8));
    z.push_back(static_cast<uint8_t>(~size));
    z.push_back(static_cast<uint8_t>(~size >> 8));
    z.insert(z.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
             bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
  } while (at < bytes.size());
  PutBigEndian(z, (b << 16) | a);
  return z;
}

std::vector<uint8_t> EncodePng(int32_t width, int32_t height, PngPixels layout,
                               const std::vector<uint8_t>& pixels, const PngDeflate& deflate) {
  if (width <= 0 || height <= 0) return {};
  const std::size_t inBytes = layout == PngPixels::kRgb ? 3 : 4;
  const std::size_t outBytes = layout == PngPixels::kRgba ? 4 : 3;
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t h = static_cast<std::size_t>(height);
  if (pixels.size() < w * h * inBytes) return {};
  // Each row: filter type 0 (none), then the channels.
  std::vector<uint8_t> raw;
  raw.reserve(h * (1 + w * outBytes));
  for (std::size_t y = 0; y < h; ++y) {
    raw.push_back(0);
    const uint8_t* row = pixels.data() + y * w * inBytes;
    for (std::size_t x = 0; x < w; ++x) {
      const uint8_t* p = row + x * inBytes;
      if (layout == PngPixels::kBgrx) {
        raw.insert(raw.end(), {p[2], p[1], p[0]});
      } else {
        raw.insert(raw.end(), p, p + outBytes);
      }
    }
  }
  const std::vector<uint8_t> packed = deflate(raw);
  if (packed.empty()) return {};

  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  // 8 bits, RGB (2) or RGBA (6), deflate, no filter set, no interlace.
  header.insert(header.end(), {8, static_cast<uint8_t>(outBytes == 4 ? 6 : 2), 0, 0, 0});
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});
  return file;
}

bool SavePng(const Bitmap& bitmap, const std::string& path, const PngDeflate& deflate) {
  if (bitmap.IsNull()) return false;
  const Bitmap display = ConvertToDisplayFormat(bitmap);
  const std::size_t rowBytes = static_cast<std::size_t>(display.Width()) * 4;
  std::vector<uint8_t> pixels;
  pixels.reserve(rowBytes * static_cast<std::size_t>(display.Height()));
  for (int32_t y = 0; y < display.Height(); ++y) {
    pixels.insert(pixels.end(), display.Row(y), display.Row(y) + rowBytes);
  }
  const std::vector<uint8_t> file =
      EncodePng(display.Width(), display.Height(), PngPixels::kBgrx, pixels, deflate);
  return !file.empty() && WriteFileBytes(path, file);
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace morvane
