#include "tests/e2e_linux/page_locator.h"

#include <vector>

namespace morvane::e2e {
namespace {

// Packs every pixel as 0x00BBGGRR, so that rows compare as plain arrays.
std::vector<Color> Pixels(const Bitmap& bitmap) {
  std::vector<Color> pixels;
  pixels.reserve(static_cast<size_t>(bitmap.Width()) * bitmap.Height());
  const Bitmap display = ConvertToDisplayFormat(bitmap);
  for (int32_t y = 0; y < display.Height(); ++y) {
    const uint8_t* row = display.Row(y);
    for (int32_t x = 0; x < display.Width(); ++x) {
      pixels.push_back(MakeColor(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]));
    }
  }
  return pixels;
}

}  // namespace

std::optional<Point> FindPicture(const Bitmap& screen, const Bitmap& picture) {
  const int32_t sw = screen.Width(), sh = screen.Height();
  const int32_t pw = picture.Width(), ph = picture.Height();
  if (screen.IsNull() || picture.IsNull() || pw > sw || ph > sh) return std::nullopt;
  const std::vector<Color> hay = Pixels(screen);
  const std::vector<Color> needle = Pixels(picture);
  auto rowMatches = [&](int32_t x, int32_t y, int32_t row) {
    const Color* a = hay.data() + static_cast<size_t>(y + row) * sw + x;
    const Color* b = needle.data() + static_cast<size_t>(row) * pw;
    for (int32_t i = 0; i < pw; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  };
  for (int32_t y = 0; y + ph <= sh; ++y) {
    for (int32_t x = 0; x + pw <= sw; ++x) {
      if (hay[static_cast<size_t>(y) * sw + x] != needle[0] || !rowMatches(x, y, 0)) continue;
      bool all = true;
      for (int32_t row = 1; row < ph && all; ++row) all = rowMatches(x, y, row);
      if (all) return Point{x, y};
    }
  }
  return std::nullopt;
}

Size MeasurePageArea(const Bitmap& screen, Point canvasTopLeft, Size canvasSize, int32_t railWidth,
                     Color backdrop) {
  auto isBackdrop = [&](int32_t x, int32_t y) {
    return x < screen.Width() && y < screen.Height() && screen.GetPixel(x, y) == backdrop;
  };
  const int32_t left = canvasTopLeft.x, top = canvasTopLeft.y;
  const int32_t right = left + canvasSize.width;  // first column past the canvas
  const int32_t lastRow = top + canvasSize.height - 1;
  Size area = canvasSize;
  while (isBackdrop(left, top + area.height)) ++area.height;
  int32_t run = 0;
  while (isBackdrop(right + run, lastRow)) ++run;
  area.width += run;
  if (run > 0 && railWidth > 0 && railWidth <= canvasSize.width &&
      right + run + railWidth <= screen.Width()) {
    bool copy = true;
    for (int32_t i = 0; i < railWidth && copy; ++i) {
      copy = screen.GetPixel(right + run + i, lastRow) ==
             screen.GetPixel(right - railWidth + i, lastRow);
    }
    if (copy) area.width += railWidth;
  }
  return area;
}

}  // namespace morvane::e2e
