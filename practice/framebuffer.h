// The picture the practice game draws into, and the few drawing operations it needs. Colours are
// 0x00BBGGRR like everywhere else in Morvane. Every operation clips to the framebuffer.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/geometry.h"

namespace morvane::practice {

struct Framebuffer {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Color> pixels;  // row-major, top row first

  Framebuffer() = default;
  Framebuffer(int32_t w, int32_t h, Color fill = 0);

  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Color At(int32_t x, int32_t y) const;  // 0 outside
  void Set(int32_t x, int32_t y, Color color);
};

void FillRect(Framebuffer& fb, const InclusiveRect& rect, Color color);
void StrokeRect(Framebuffer& fb, const InclusiveRect& rect, Color color);
// Corners cut round with the given radius; pixels outside the rounding are left untouched.
void FillRoundRect(Framebuffer& fb, const InclusiveRect& rect, int32_t radius, Color color);
void StrokeRoundRect(Framebuffer& fb, const InclusiveRect& rect, int32_t radius, Color color);
// Rows blend from `top` to `bottom`.
void FillVerticalGradient(Framebuffer& fb, const InclusiveRect& rect, Color top, Color bottom);
void FillCircle(Framebuffer& fb, int32_t cx, int32_t cy, int32_t radius, Color color);
void StrokeCircle(Framebuffer& fb, int32_t cx, int32_t cy, int32_t radius, Color color);
// Sets every pixel of `box` whose centre satisfies inside(u, v), with u and v in thousandths
// running from -1000 to 1000 across the box. Integer arithmetic only, so every platform draws the
// same pixels.
void FillShape(Framebuffer& fb, const InclusiveRect& box,
               const std::function<bool(int64_t, int64_t)>& inside, Color color);
// Multiplies every channel by numerator / denominator (truncating): dimming.
void ScaleRect(Framebuffer& fb, const InclusiveRect& rect, int numerator, int denominator);

Color Mix(Color a, Color b, int weightOfB, int total);

}  // namespace morvane::practice
