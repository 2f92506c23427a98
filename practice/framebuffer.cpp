#include "practice/framebuffer.h"

#include <algorithm>

namespace morvane::practice {
namespace {

// Whether (x, y) lies in a corner of the rectangle, outside its rounding of `radius`.
bool OutsideRounding(const InclusiveRect& r, int32_t radius, int32_t x, int32_t y) {
  if (radius <= 0) return false;
  int32_t cx = x;
  if (x < r.left + radius) cx = r.left + radius;
  if (x > r.right - radius) cx = r.right - radius;
  int32_t cy = y;
  if (y < r.top + radius) cy = r.top + radius;
  if (y > r.bottom - radius) cy = r.bottom - radius;
  if (cx == x || cy == y) return false;
  const int64_t dx = x - cx;
  const int64_t dy = y - cy;
  return dx * dx + dy * dy > static_cast<int64_t>(radius) * radius;
}

// Sets pixels first..last of row y, clipped to the framebuffer.
void FillRowSpan(Framebuffer& fb, int32_t y, int32_t first, int32_t last, Color color) {
  if (y < 0 || y >= fb.height) return;
  first = std::max(first, 0);
  last = std::min(last, fb.width - 1);
  if (first > last) return;
  Color* row = fb.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(fb.width);
  std::fill(row + first, row + last + 1, color);
}

// The columns of row y that a rectangle rounded with `radius` covers: one run, as the rounding is
// convex. False when the row has none.
bool InsideSpan(const InclusiveRect& r, int32_t radius, int32_t y, int32_t& first, int32_t& last) {
  if (y < r.top || y > r.bottom || r.left > r.right) return false;
  first = r.left;
  last = r.right;
  if (radius <= 0 || (y >= r.top + radius && y <= r.bottom - radius)) return true;
  while (first <= r.right && OutsideRounding(r, radius, first, y)) ++first;
  if (first > r.right) return false;
  while (last > first && OutsideRounding(r, radius, last, y)) --last;
  return true;
}

uint8_t Channel(Color c, int shift) {
  return static_cast<uint8_t>((c >> shift) & 0xFF);
}

}  // namespace

Framebuffer::Framebuffer(int32_t w, int32_t h, Color fill)
    : width(w),
      height(h),
      pixels(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0), fill) {}

Color Framebuffer::At(int32_t x, int32_t y) const {
  return Inside(x, y) ? pixels[static_cast<std::size_t>(y) * width + x] : 0;
}

void Framebuffer::Set(int32_t x, int32_t y, Color color) {
  if (Inside(x, y)) pixels[static_cast<std::size_t>(y) * width + x] = color;
}

Color Mix(Color a, Color b, int weightOfB, int total) {
  Color out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int value =
        (Channel(a, shift) * (total - weightOfB) + Channel(b, shift) * weightOfB) / total;
    out |= static_cast<Color>(value) << shift;
  }
  return out;
}

void FillRect(Framebuffer& fb, const InclusiveRect& rect, Color color) {
  const int32_t left = std::max(rect.left, 0);
  const int32_t right = std::min(rect.right, fb.width - 1);
  const int32_t top = std::max(rect.top, 0);
  const int32_t bottom = std::min(rect.bottom, fb.height - 1);
  if (left > right) return;
  for (int32_t y = top; y <= bottom; ++y) FillRowSpan(fb, y, left, right, color);
}

void StrokeRect(Framebuffer& fb, const InclusiveRect& rect, Color color) {
  FillRect(fb, {rect.left, rect.top, rect.right, rect.top}, color);
  FillRect(fb, {rect.left, rect.bottom, rect.right, rect.bottom}, color);
  FillRect(fb, {rect.left, rect.top, rect.left, rect.bottom}, color);
  FillRect(fb, {rect.right, rect.top, rect.right, rect.bottom}, color);
}

void FillRoundRect(Framebuffer& fb, const InclusiveRect& rect, int32_t radius, Color color) {
  const int32_t top = std::max(rect.top, 0);
  const int32_t bottom = std::min(rect.bottom, fb.height - 1);
  for (int32_t y = top; y <= bottom; ++y) {
    int32_t first = 0;
    int32_t last = 0;
    if (InsideSpan(rect, radius, y, first, last)) FillRowSpan(fb, y, first, last, color);
  }
}

void StrokeRoundRect(Framebuffer& fb, const InclusiveRect& rect, int32_t radius, Color color) {
  // Each row is the rounded rectangle's span less the inner rectangle's span (both contiguous).
  const InclusiveRect inner = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  const int32_t top = std::max(rect.top, 0);
  const int32_t bottom = std::min(rect.bottom, fb.height - 1);
  for (int32_t y = top; y <= bottom; ++y) {
    int32_t first = 0;
    int32_t last = 0;
    if (!InsideSpan(rect, radius, y, first, last)) continue;
    int32_t innerFirst = 0;
    int32_t innerLast = 0;
    const bool hasInner = inner.left <= inner.right && y >= inner.top && y <= inner.bottom &&
                          InsideSpan(inner, radius - 1, y, innerFirst, innerLast);
    if (!hasInner) {
      FillRowSpan(fb, y, first, last, color);
      continue;
    }
    FillRowSpan(fb, y, first, std::min(last, innerFirst - 1), color);
    FillRowSpan(fb, y, std::max(first, innerLast + 1), last, color);
  }
}

void FillVerticalGradient(Framebuffer& fb, const InclusiveRect& rect, Color top, Color bottom) {
  const int32_t rows = rect.bottom - rect.top;
  for (int32_t y = rect.top; y <= rect.bottom; ++y) {
    const Color c = rows == 0 ? top : Mix(top, bottom, y - rect.top, rows);
    FillRect(fb, {rect.left, y, rect.right, y}, c);
  }
}

void FillCircle(Framebuffer& fb, int32_t cx, int32_t cy, int32_t radius, Color color) {
  const int64_t limit = static_cast<int64_t>(radius) * radius + radius;
  for (int32_t y = cy - radius; y <= cy + radius; ++y) {
    if (y < 0 || y >= fb.height) continue;
    const int64_t dy = y - cy;
    // The row's pixels form one run around cx: find its half width.
    int32_t half = -1;
    while (half < radius && static_cast<int64_t>(half + 1) * (half + 1) + dy * dy <= limit) ++half;
    if (half >= 0) FillRowSpan(fb, y, cx - half, cx + half, color);
  }
}

void StrokeCircle(Framebuffer& fb, int32_t cx, int32_t cy, int32_t radius, Color color) {
  const int64_t outer = static_cast<int64_t>(radius) * radius + radius;
  const int64_t inner = static_cast<int64_t>(radius - 1) * (radius - 1) + (radius - 1);
  for (int32_t y = cy - radius; y <= cy + radius; ++y) {
    for (int32_t x = cx - radius; x <= cx + radius; ++x) {
      const int64_t d =
          static_cast<int64_t>(x - cx) * (x - cx) + static_cast<int64_t>(y - cy) * (y - cy);
      if (d <= outer && d > inner) fb.Set(x, y, color);
    }
  }
}

void FillShape(Framebuffer& fb, const InclusiveRect& box,
               const std::function<bool(int64_t, int64_t)>& inside, Color color) {
  const int64_t w = box.right - box.left + 1;
  const int64_t h = box.bottom - box.top + 1;
  if (w <= 0 || h <= 0) return;
  for (int32_t y = box.top; y <= box.bottom; ++y) {
    for (int32_t x = box.left; x <= box.right; ++x) {
      const int64_t u = (2 * (x - box.left) + 1) * 1000 / w - 1000;
      const int64_t v = (2 * (y - box.top) + 1) * 1000 / h - 1000;
      if (inside(u, v)) fb.Set(x, y, color);
    }
  }
}

void ScaleRect(Framebuffer& fb, const InclusiveRect& rect, int numerator, int denominator) {
  for (int32_t y = std::max(rect.top, 0); y <= std::min(rect.bottom, fb.height - 1); ++y) {
    for (int32_t x = std::max(rect.left, 0); x <= std::min(rect.right, fb.width - 1); ++x) {
      Color& c = fb.pixels[static_cast<std::size_t>(y) * fb.width + x];
      Color out = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        out |= static_cast<Color>(Channel(c, shift) * numerator / denominator) << shift;
      }
      c = out;
    }
  }
}

}  // namespace morvane::practice
