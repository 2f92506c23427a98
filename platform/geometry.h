// Points, rectangles and colours shared by every layer. No platform headers here.
#pragma once

#include <cstdint>

namespace morvane {

// A pixel position. (-1,-1) means "none" wherever a point may be absent.
struct Point {
  int32_t x = -1;
  int32_t y = -1;
  friend bool operator==(const Point&, const Point&) = default;
};

// left, top, right, bottom. Inclusive of right and bottom unless an operation says otherwise.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// 0x00BBGGRR: red in the lowest byte, then green, then blue.
using Color = uint32_t;

constexpr Color MakeColor(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}
constexpr uint8_t RedOf(Color c) {
  return static_cast<uint8_t>(c & 0xFF);
}
constexpr uint8_t GreenOf(Color c) {
  return static_cast<uint8_t>((c >> 8) & 0xFF);
}
constexpr uint8_t BlueOf(Color c) {
  return static_cast<uint8_t>((c >> 16) & 0xFF);
}

}  // namespace morvane
