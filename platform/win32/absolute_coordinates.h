// Windows injects absolute pointer moves in a normalised range of 0..65535 across the screen
// (the primary monitor, or the whole virtual desktop with MOUSEEVENTF_VIRTUALDESK) and maps a
// normalised value d back to the pixel origin + floor(d * extent / 65536). These helpers make the
// normalised value that lands on a given pixel. No Windows header is needed, so the arithmetic is
// tested on every platform.
//
// d = ceil(pixel * 65536 / extent) is the smallest value that maps to `pixel`: it exceeds the
// exact quotient by less than 1, so d * extent / 65536 stays below pixel + 1 for any extent up to
// 65536. The naive scaling trunc(65535 / (extent - 1) * pixel) falls one pixel short on most of
// the screen (on 1920 pixels, pixel 1 becomes 34, which Windows maps back to pixel 0).
#pragma once

#include <cstdint>

namespace morvane::win32 {

constexpr int32_t kAbsoluteCoordinateMax = 65535;

// The normalised coordinate for `pixel` on a screen `extent` pixels wide (or high). Pixels off
// the screen are clamped to its first or last pixel; an empty extent gives 0.
constexpr int32_t AbsolutePointerCoordinate(int32_t pixel, int32_t extent) {
  if (extent <= 0 || pixel <= 0) return 0;
  if (pixel >= extent) pixel = extent - 1;
  const int64_t scaled = static_cast<int64_t>(pixel) * 65536;
  const int64_t roundedUp = (scaled + extent - 1) / extent;
  return roundedUp > kAbsoluteCoordinateMax ? kAbsoluteCoordinateMax
                                            : static_cast<int32_t>(roundedUp);
}

// The same for a screen span that starts at `origin` (the virtual desktop may start left of or
// above the primary monitor, at negative coordinates).
constexpr int32_t AbsolutePointerCoordinate(int32_t pixel, int32_t origin, int32_t extent) {
  const int64_t offset = int64_t{pixel} - origin;
  if (offset <= 0) return 0;
  return AbsolutePointerCoordinate(offset >= extent ? extent : static_cast<int32_t>(offset),
                                   extent);
}

// Where Windows puts a normalised coordinate: the inverse mapping, for tests and diagnostics.
constexpr int32_t PixelFromAbsoluteCoordinate(int32_t d, int32_t origin, int32_t extent) {
  return static_cast<int32_t>(origin + int64_t{d} * extent / 65536);
}

}  // namespace morvane::win32
