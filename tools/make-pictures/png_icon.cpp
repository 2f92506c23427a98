#include "tools/make-pictures/png_icon.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "tools/make-pictures/app_icons.h"
#include "tools/make-pictures/icon_file.h"

namespace morvane::pictures {
namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(data.size() + 4));
  PutBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> EncodePngIcon(const practice::Framebuffer& image) {
  if (image.width <= 0 || image.height <= 0) return {};
  // Each row: filter type 0 (none), then red, green, blue, alpha.
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(image.height) *
              (1 + static_cast<std::size_t>(image.width) * 4));
  for (int32_t y = 0; y < image.height; ++y) {
    raw.push_back(0);
    for (int32_t x = 0; x < image.width; ++x) {
      const Color c = image.At(x, y);
      const bool clear = c == kIconTransparent;
      raw.push_back(clear ? 0 : RedOf(c));
      raw.push_back(clear ? 0 : GreenOf(c));
      raw.push_back(clear ? 0 : BlueOf(c));
      raw.push_back(clear ? 0 : 255);
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
      Z_OK) {
    return {};
  }
  packed.resize(packedSize);

  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(image.width));
  PutBigEndian(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(),
                {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});
  return file;
}

std::vector<std::string> WriteDesktopIcons(const std::string& dir, std::string& error) {
  namespace fs = std::filesystem;
  std::vector<std::string> written;
  for (const int32_t size : kDesktopIconSizes) {
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const fs::path folder = fs::path(dir) / "hicolor" / sizeName / "apps";
    const fs::path file = folder / "morvane.png";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::vector<uint8_t> png = EncodePngIcon(ApplicationIcon(size));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (png.empty() || !out) {
      error = "cannot write " + file.string();
      return {};
    }
    written.push_back(file.string());
  }
  return written;
}

}  // namespace morvane::pictures
