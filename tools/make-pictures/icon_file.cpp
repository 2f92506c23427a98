#include "tools/make-pictures/icon_file.h"

namespace morvane::pictures {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// One image as the icon format stores it: a BITMAPINFOHEADER of twice the height, the colour
// rows bottom-up as blue, green, red, alpha, then the AND mask rows bottom-up, padded to 4 bytes.
std::vector<uint8_t> EncodeImage(const practice::Framebuffer& image) {
  const int32_t size = image.width;
  const uint32_t maskStride = static_cast<uint32_t>(((size + 31) / 32) * 4);
  const uint32_t colourBytes = static_cast<uint32_t>(size * size * 4);
  const uint32_t maskBytes = maskStride * static_cast<uint32_t>(size);
  std::vector<uint8_t> out;
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(size));
  Put32(out, static_cast<uint32_t>(size * 2));
  Put16(out, 1);   // planes
  Put16(out, 32);  // bits per pixel
  Put32(out, 0);   // no compression
  Put32(out, colourBytes + maskBytes);
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  for (int32_t y = size - 1; y >= 0; --y) {
    for (int32_t x = 0; x < size; ++x) {
      const Color c = image.At(x, y);
      const bool clear = c == kIconTransparent;
      out.push_back(clear ? 0 : BlueOf(c));
      out.push_back(clear ? 0 : GreenOf(c));
      out.push_back(clear ? 0 : RedOf(c));
      out.push_back(clear ? 0 : 255);
    }
  }
  for (int32_t y = size - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskStride, 0);
    for (int32_t x = 0; x < size; ++x) {
      if (image.At(x, y) == kIconTransparent) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeIcon(const std::vector<practice::Framebuffer>& images) {
  for (const practice::Framebuffer& image : images) {
    if (image.width != image.height || image.width < 1 || image.width > 256) return {};
  }
  std::vector<std::vector<uint8_t>> encoded;
  for (const practice::Framebuffer& image : images) encoded.push_back(EncodeImage(image));
  std::vector<uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon, not a cursor
  Put16(out, static_cast<uint32_t>(images.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int32_t size = images[i].width;
    out.push_back(static_cast<uint8_t>(size == 256 ? 0 : size));
    out.push_back(static_cast<uint8_t>(size == 256 ? 0 : size));
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<uint32_t>(encoded[i].size()));
    Put32(out, offset);
    offset += static_cast<uint32_t>(encoded[i].size());
  }
  for (const std::vector<uint8_t>& image : encoded)
    out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace morvane::pictures
