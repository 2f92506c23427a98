// Colour-box tests over raw pixel rows: the building blocks of the template search's row scans.
// A box is an inclusive range per channel (blue, green, red); a pixel lies in it when each of its
// three channels does. Rows hold three (blue, green, red) or four (blue, green, red, unused) bytes
// a pixel; the fourth byte never takes part in a test.
#pragma once

#include <cstdint>

namespace morvane {

struct ColorBox {
  uint8_t lo[3] = {0, 0, 0};  // blue, green, red
  uint8_t hi[3] = {255, 255, 255};

  bool Contains(const uint8_t* pixel) const {
    return pixel[0] >= lo[0] && pixel[0] <= hi[0] && pixel[1] >= lo[1] && pixel[1] <= hi[1] &&
           pixel[2] >= lo[2] && pixel[2] <= hi[2];
  }
};

// The first x in [from, to) whose pixel lies in the box; `to` when none does.
int32_t FindPixelInBox(const uint8_t* row, int bytesPerPixel, int32_t from, int32_t to,
                       const ColorBox& box);
// mask[i] = 1 when pixel i of the first `count` pixels lies in the box (0 otherwise), or the
// reverse when `outside` is set.
void MarkPixelsInBox(const uint8_t* row, int bytesPerPixel, int32_t count, const ColorBox& box,
                     bool outside, uint8_t* mask);

// The same operations one pixel at a time: the reference the vector versions are tested against.
int32_t FindPixelInBoxScalar(const uint8_t* row, int bytesPerPixel, int32_t from, int32_t to,
                             const ColorBox& box);
void MarkPixelsInBoxScalar(const uint8_t* row, int bytesPerPixel, int32_t count,
                           const ColorBox& box, bool outside, uint8_t* mask);

}  // namespace morvane
