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

// A half-open rectangle: it holds the pixels with left <= x < right and top <= y < bottom, so
// its width is right - left. Window rectangles, the port, the canvases and the dialog layout
// use it.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;

  constexpr int32_t Width() const { return right - left; }
  constexpr int32_t Height() const { return bottom - top; }
  constexpr bool Empty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(Point p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  // Every pixel of `inner` lies in this rectangle (an empty `inner` only by its corners).
  constexpr bool Encloses(const Rect& inner) const {
    return inner.left >= left && inner.top >= top && inner.right <= right && inner.bottom <= bottom;
  }
  constexpr bool Intersects(const Rect& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  // The midpoint of the corners, rounded toward zero.
  constexpr Point Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

// The pixels both hold; Empty() when they do not meet.
constexpr Rect Intersection(const Rect& a, const Rect& b) {
  return {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
          a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

// A rectangle that also holds its right column and bottom row: left <= x <= right and
// top <= y <= bottom, so its width is right - left + 1. The screen reader's regions and the pixel
// primitives built on captures (copy, count, outline, template search, text reading) use it.
struct InclusiveRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const InclusiveRect&, const InclusiveRect&) = default;

  constexpr int32_t Width() const { return right - left + 1; }
  constexpr int32_t Height() const { return bottom - top + 1; }
  constexpr bool Contains(Point p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
  // The midpoint of the corners, rounded toward zero.
  constexpr Point Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  // The midpoint of the area the pixels cover, rounded up: of the two middle pixels of an even
  // width it picks the right (lower) one. The practice page centres its labels here.
  constexpr Point CentreRoundedUp() const {
    return {(left + right + 1) / 2, (top + bottom + 1) / 2};
  }
};

// The box from `p` + (left, top) to `p` + (right, bottom), both corners inside.
constexpr InclusiveRect BoxAround(Point p, int32_t left, int32_t top, int32_t right,
                                  int32_t bottom) {
  return {p.x + left, p.y + top, p.x + right, p.y + bottom};
}

// The same pixels in the other convention.
constexpr InclusiveRect ToInclusive(const Rect& r) {
  return {r.left, r.top, r.right - 1, r.bottom - 1};
}
constexpr Rect ToHalfOpen(const InclusiveRect& r) {
  return {r.left, r.top, r.right + 1, r.bottom + 1};
}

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
