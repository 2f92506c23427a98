// The search engine behind FindTemplate and FindTemplateFuzzy, on raw true-colour pixel rows.
//
// Which candidate a search reports is fixed: the first position in reading order (top to bottom,
// then left to right) at which at most `allowance` template pixels fail to match the image pixel
// under them, a pixel matching when blue, green and red each differ by at most `tolerance`. An
// exact search is the case allowance = 0. The number of failing pixels of a candidate does not
// depend on the order in which its pixels are tested, so the engine is free to choose that order
// and to reject candidates early by sound lower bounds on that number:
//  - pixels are tested rarest colour first (rarity estimated from a sample of the image), so that
//    a candidate usually fails at its first tests; a candidate is accepted as soon as even failing
//    every untested pixel would keep it within the allowance;
//  - exact searches test the three rarest template pixels for a whole row of candidates with
//    vector scans and look further only where all three match;
//  - searches with an allowance (and exact searches whose row scans let many candidates through)
//    count, per candidate window, the image pixels that could match whole groups of template
//    pixels (for example "anything but the felt colour"): a group of n pixels meeting fewer than
//    n such image pixels has at least the difference failing;
//  - in searches with an allowance, the candidates that remain are counted four side by side
//    with vector compares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/geometry.h"

namespace morvane {

// A true-colour image as top-down rows of blue, green, red (and for four bytes, one unused) bytes.
struct PixelRows {
  const uint8_t* top = nullptr;  // first byte of the top row
  std::ptrdiff_t rowStep = 0;    // bytes from a row to the one below it (negative when bottom-up)
  int32_t width = 0;
  int32_t height = 0;
  int bytesPerPixel = 4;  // 3 or 4

  const uint8_t* Row(int32_t y) const { return top + rowStep * y; }
};

// Top-left corner of the first candidate in reading order with at most `allowance` failing pixels;
// nothing when no candidate qualifies, when either image is empty or when the template is larger
// than the image. A negative tolerance matches no pixel; a negative allowance accepts nothing.
std::optional<Point> FindTemplateCorner(const PixelRows& image, const PixelRows& templ,
                                        int32_t tolerance, int32_t allowance);

}  // namespace morvane
