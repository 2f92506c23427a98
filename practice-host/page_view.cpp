#include "practice-host/page_view.h"

namespace morvane::practice_host {
namespace {

uint32_t ToDibPixel(Color c) {
  return static_cast<uint32_t>(BlueOf(c)) | (static_cast<uint32_t>(GreenOf(c)) << 8) |
         (static_cast<uint32_t>(RedOf(c)) << 16);
}

}  // namespace

void PaintPageArea(const practice::Framebuffer& page, const PageZoom& zoom, int32_t width,
                   int32_t height, std::vector<uint32_t>& out) {
  if (width <= 0 || height <= 0) {
    out.clear();
    return;
  }
  out.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
             ToDibPixel(kPageBackground));
  std::vector<int32_t> columns(static_cast<std::size_t>(width));
  for (int32_t x = 0; x < width; ++x) {
    const int32_t px = zoom.ViewToPage({x, 0}).x;
    columns[static_cast<std::size_t>(x)] = px < page.width ? px : -1;
  }
  for (int32_t y = 0; y < height; ++y) {
    const int32_t py = zoom.ViewToPage({0, y}).y;
    if (py >= page.height) break;
    const Color* source = page.pixels.data() + static_cast<std::size_t>(py) * page.width;
    uint32_t* row = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int32_t x = 0; x < width; ++x) {
      const int32_t px = columns[static_cast<std::size_t>(x)];
      if (px < 0) break;
      row[x] = ToDibPixel(source[px] & 0xFFFFFF);
    }
  }
}

}  // namespace morvane::practice_host
