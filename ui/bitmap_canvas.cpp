#include "ui/bitmap_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace morvane {
namespace {

constexpr Color kWhite = MakeColor(255, 255, 255);
constexpr int32_t kDefaultLineHeight = 16;

bool IsWhite(Color c) {
  return (c & 0xFFFFFF) == kWhite;
}

// The offsets [first, last) of the pixels of a run of `length` from `start` that fall on
// [0, limit).
void ClipRun(int64_t start, int64_t length, int64_t limit, int32_t& first, int32_t& last) {
  first = static_cast<int32_t>(std::clamp<int64_t>(-start, 0, std::max<int64_t>(length, 0)));
  last = static_cast<int32_t>(
      std::clamp<int64_t>(limit - start, first, std::max<int64_t>(length, first)));
}

}  // namespace

BitmapCanvas::BitmapCanvas(Size size) : surface_(Bitmap::Create(size.width, size.height, 32)) {}

Size BitmapCanvas::GetSize() const {
  return {surface_.Width(), surface_.Height()};
}

bool BitmapCanvas::Inside(int32_t x, int32_t y) const {
  return x >= 0 && y >= 0 && x < surface_.Width() && y < surface_.Height();
}

void BitmapCanvas::DrawBitmap(const Bitmap& image, Point from, Point to, Size size) {
  // Only the part of the block that lies both on the image and on the surface.
  int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0, sx0 = 0, sx1 = 0, sy0 = 0, sy1 = 0;
  ClipRun(to.x, size.width, surface_.Width(), x0, x1);
  ClipRun(to.y, size.height, surface_.Height(), y0, y1);
  ClipRun(from.x, size.width, image.Width(), sx0, sx1);
  ClipRun(from.y, size.height, image.Height(), sy0, sy1);
  x0 = std::max(x0, sx0);
  x1 = std::min(x1, sx1);
  y0 = std::max(y0, sy0);
  y1 = std::min(y1, sy1);
  for (int32_t dy = y0; dy < y1; ++dy) {
    for (int32_t dx = x0; dx < x1; ++dx) {
      surface_.SetPixel(to.x + dx, to.y + dy, image.GetPixel(from.x + dx, from.y + dy));
    }
  }
}

void BitmapCanvas::DrawTransparent(const Bitmap& image, Point to) {
  for (int32_t y = 0; y < image.Height(); ++y) {
    for (int32_t x = 0; x < image.Width(); ++x) {
      const Color c = image.GetPixel(x, y);
      if (!IsWhite(c) && Inside(to.x + x, to.y + y)) surface_.SetPixel(to.x + x, to.y + y, c);
    }
  }
}

// Each surface pixel takes the average of the image pixels it covers. With white transparent, it
// shows through where at least half of those pixels are white.
void BitmapCanvas::StretchBitmap(const Bitmap& image, Point to, Size size, WhitePixels white) {
  if (image.IsNull() || size.width <= 0 || size.height <= 0) return;
  const int64_t sw = image.Width();
  const int64_t sh = image.Height();
  int32_t firstX = 0, lastX = 0, firstY = 0, lastY = 0;
  ClipRun(to.x, size.width, surface_.Width(), firstX, lastX);
  ClipRun(to.y, size.height, surface_.Height(), firstY, lastY);
  for (int32_t dy = firstY; dy < lastY; ++dy) {
    const int32_t y0 = static_cast<int32_t>(dy * sh / size.height);
    const int32_t y1 = std::max<int32_t>(y0 + 1, static_cast<int32_t>((dy + 1) * sh / size.height));
    for (int32_t dx = firstX; dx < lastX; ++dx) {
      const int32_t x0 = static_cast<int32_t>(dx * sw / size.width);
      const int32_t x1 =
          std::max<int32_t>(x0 + 1, static_cast<int32_t>((dx + 1) * sw / size.width));
      uint64_t r = 0, g = 0, b = 0, count = 0, whites = 0;
      for (int32_t sy = y0; sy < y1; ++sy) {
        for (int32_t sx = x0; sx < x1; ++sx) {
          const Color c = image.GetPixel(sx, sy);
          r += RedOf(c);
          g += GreenOf(c);
          b += BlueOf(c);
          whites += IsWhite(c) ? 1 : 0;
          ++count;
        }
      }
      if (white == WhitePixels::kTransparent && whites * 2 >= count) continue;
      surface_.SetPixel(to.x + dx, to.y + dy,
                        MakeColor(static_cast<uint8_t>((r + count / 2) / count),
                                  static_cast<uint8_t>((g + count / 2) / count),
                                  static_cast<uint8_t>((b + count / 2) / count)));
    }
  }
}

void BitmapCanvas::Fill(const Rect& box, Color color) {
  const int32_t left = std::max(box.left, 0);
  const int32_t top = std::max(box.top, 0);
  const int32_t right = std::min(box.right, surface_.Width());
  const int32_t bottom = std::min(box.bottom, surface_.Height());
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) surface_.SetPixel(x, y, color);
  }
}

int32_t BitmapCanvas::LineHeight(const FontSpec& font) {
  return font.height == 0 ? kDefaultLineHeight : std::abs(font.height);
}

int32_t BitmapCanvas::CharAdvance(const FontSpec& font) {
  return std::max(2, LineHeight(font) / 2);
}

void BitmapCanvas::DrawText(std::string_view text, const Rect& box, const TextFormat& format) {
  const int32_t advance = CharAdvance(format.font);
  const int32_t lineHeight = LineHeight(format.font);
  const int64_t width = static_cast<int64_t>(advance) * static_cast<int64_t>(text.size());

  int64_t x = box.left;
  if (format.horizontal == HorizontalAlign::kCenter) x = box.left + (box.Width() - width) / 2;
  if (format.horizontal == HorizontalAlign::kRight) x = box.right - width;
  int32_t y = box.top;
  if (format.vertical == VerticalAlign::kCenter) y = box.top + (box.Height() - lineHeight) / 2;
  if (format.vertical == VerticalAlign::kBottom) y = box.bottom - lineHeight;

  // A block covers the character's cell less a one-pixel gap on the right and a margin of a fifth
  // of the line above and below.
  const int32_t margin = lineHeight / 5;
  const Rect clip{std::max(box.left, 0), std::max(box.top, 0),
                  std::min(box.right, surface_.Width()), std::min(box.bottom, surface_.Height())};
  for (char c : text) {
    if (c != ' ') {
      const int64_t left = std::max<int64_t>(x, clip.left);
      const int64_t right = std::min<int64_t>(x + advance - 1, clip.right);
      const int32_t top = std::max(y + margin, clip.top);
      const int32_t bottom = std::min(y + lineHeight - margin, clip.bottom);
      for (int32_t py = top; py < bottom; ++py) {
        for (int64_t px = left; px < right; ++px) {
          surface_.SetPixel(static_cast<int32_t>(px), py, format.color);
        }
      }
    }
    x += advance;
    if (x >= clip.right) break;
  }
}

}  // namespace morvane
