#include "tools/make-pictures/png_icon.h"

#include <filesystem>
#include <fstream>

#include "imaging/png_file.h"
#include "imaging/png_zlib.h"
#include "tools/make-pictures/app_icons.h"
#include "tools/make-pictures/icon_file.h"

namespace morvane::pictures {

std::vector<uint8_t> EncodePngIcon(const practice::Framebuffer& image) {
  if (image.width <= 0 || image.height <= 0) return {};
  // Red, green, blue, alpha: the icon's transparent colour becomes clear.
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(image.height) * static_cast<std::size_t>(image.width) * 4);
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) {
      const Color c = image.At(x, y);
      const bool clear = c == kIconTransparent;
      raw.push_back(clear ? 0 : RedOf(c));
      raw.push_back(clear ? 0 : GreenOf(c));
      raw.push_back(clear ? 0 : BlueOf(c));
      raw.push_back(clear ? 0 : 255);
    }
  }
  return EncodePng(image.width, image.height, PngPixels::kRgba, raw, ZlibDeflate);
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
