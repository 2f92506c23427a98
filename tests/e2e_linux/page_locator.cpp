#include "tests/e2e_linux/page_locator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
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

std::optional<ScaledMatch> FindScaledPicture(const Bitmap& screen, const Bitmap& picture,
                                             double scale, int32_t tolerance) {
  if (screen.IsNull() || picture.IsNull() || scale <= 0) return std::nullopt;
  const int32_t pw = picture.Width(), ph = picture.Height();
  const int32_t w = static_cast<int32_t>(std::lround(pw * scale));
  const int32_t h = static_cast<int32_t>(std::lround(ph * scale));
  const int32_t sw = screen.Width(), sh = screen.Height();
  if (w < 1 || h < 1 || w > sw || h > sh) return std::nullopt;
  const std::vector<Color> source = Pixels(picture);
  // The picture at the new size: each pixel the average of the source area it covers.
  std::vector<int32_t> scaled(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const int32_t x0 = x * pw / w, x1 = std::max(x0 + 1, (x + 1) * pw / w);
      const int32_t y0 = y * ph / h, y1 = std::max(y0 + 1, (y + 1) * ph / h);
      int32_t sum[3] = {0, 0, 0};
      for (int32_t sy = y0; sy < y1; ++sy) {
        for (int32_t sx = x0; sx < x1; ++sx) {
          const Color c = source[static_cast<size_t>(sy) * pw + sx];
          sum[0] += RedOf(c);
          sum[1] += GreenOf(c);
          sum[2] += BlueOf(c);
        }
      }
      const int32_t n = (x1 - x0) * (y1 - y0);
      for (int32_t k = 0; k < 3; ++k) scaled[(static_cast<size_t>(y) * w + x) * 3 + k] = sum[k] / n;
    }
  }
  const std::vector<Color> hay = Pixels(screen);
  const int64_t limit = static_cast<int64_t>(tolerance) * 3 * w * h;
  int64_t best = std::numeric_limits<int64_t>::max();
  std::optional<ScaledMatch> found;
  // A few spread pixels first: places far from the picture are passed over at once.
  std::vector<Point> probes;
  for (int32_t j = 0; j < 5; ++j) {
    for (int32_t i = 0; i < 5; ++i) probes.push_back({(2 * i + 1) * w / 10, (2 * j + 1) * h / 10});
  }
  const int64_t probeLimit = static_cast<int64_t>(tolerance) * 3 * 4 * std::ssize(probes);
  auto pixelDiff = [&](int32_t x, int32_t y, Point p) {
    const Color a = hay[static_cast<size_t>(y + p.y) * sw + x + p.x];
    const int32_t* b = scaled.data() + (static_cast<size_t>(p.y) * w + p.x) * 3;
    return std::abs(RedOf(a) - b[0]) + std::abs(GreenOf(a) - b[1]) + std::abs(BlueOf(a) - b[2]);
  };
  for (int32_t y = 0; y + h <= sh; ++y) {
    for (int32_t x = 0; x + w <= sw; ++x) {
      int64_t rough = 0;
      for (const Point p : probes) rough += pixelDiff(x, y, p);
      if (rough > probeLimit) continue;
      int64_t diff = 0;
      const int64_t bound = std::min(limit, best);
      for (int32_t row = 0; row < h && diff <= bound; ++row) {
        const Color* a = hay.data() + static_cast<size_t>(y + row) * sw + x;
        const int32_t* b = scaled.data() + static_cast<size_t>(row) * w * 3;
        for (int32_t i = 0; i < w; ++i) {
          diff += std::abs(RedOf(a[i]) - b[i * 3]) + std::abs(GreenOf(a[i]) - b[i * 3 + 1]) +
                  std::abs(BlueOf(a[i]) - b[i * 3 + 2]);
        }
      }
      if (diff <= bound && diff < best) {
        best = diff;
        found = ScaledMatch{{x, y}, {w, h}};
      }
    }
  }
  return found;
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
  // The sidebar copy: its columns that show, each the same as the canvas column it copies over the
  // canvas's whole height (in a page area less than a copy wider than the canvas it is cut at the
  // right edge).
  auto copiesColumn = [&](int32_t x, int32_t canvasX) {
    if (x >= screen.Width()) return false;
    for (int32_t y = top; y <= lastRow; ++y) {
      if (screen.GetPixel(x, y) != screen.GetPixel(canvasX, y)) return false;
    }
    return true;
  };
  if (railWidth > 0 && railWidth <= canvasSize.width) {
    int32_t shown = 0;
    while (shown < railWidth && copiesColumn(right + run + shown, right - railWidth + shown)) {
      ++shown;
    }
    area.width += shown;
  }
  return area;
}

}  // namespace morvane::e2e
