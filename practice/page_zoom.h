// A browser's page zoom as the practice hosts show it: the levels a Chromium browser steps through
// with Ctrl+= and Ctrl+-, and the mapping between page-area pixels and page pixels at the current
// zoom (nearest-neighbour scaling from the page area's top-left corner). Like Chromium, the page is
// drawn at (display scale x zoom) device pixels per page pixel, so on a scaled display it shows
// pixel for pixel only at the zoom that cancels the scale (125 % x 80 %, 150 % x 67 %,
// 200 % x 50 %). The levels 33 and 67 stand for the exact thirds, as in Chromium.
#pragma once

#include <array>
#include <cstdint>

#include "platform/geometry.h"

namespace morvane::practice {

class PageZoom {
 public:
  // The zoom levels a Chromium browser steps through, in percent.
  static constexpr std::array<int, 17> kLevels = {25,  33,  50,  67,  75,  80,  90,  100, 110,
                                                  125, 150, 175, 200, 250, 300, 400, 500};

  int Percent() const { return percent_; }
  // Sets any positive zoom (values below 1 become 1).
  void SetPercent(int percent) { percent_ = percent < 1 ? 1 : percent; }
  // One level up or down from the current zoom; false (unchanged) at the end of the levels.
  bool ZoomIn();
  bool ZoomOut();
  void Reset() { percent_ = 100; }

  // The display scale in percent (100: none); values below 1 become 1.
  int ScalePercent() const { return scalePercent_; }
  void SetScalePercent(int percent) { scalePercent_ = percent < 1 ? 1 : percent; }
  // Whether one page pixel is exactly one device pixel (scale x zoom = 1).
  bool IsOneToOne() const;

  // The page pixel under a page-area pixel (floor of view * 100 / zoom), and the first page-area
  // pixel that shows a page pixel.
  Point ViewToPage(Point view) const;
  Point PageToView(Point page) const;

 private:
  // Device pixels per page pixel as a fraction.
  struct Ratio {
    int64_t numerator;
    int64_t denominator;
  };
  Ratio DevicePixelRatio() const;

  int percent_ = 100;
  int scalePercent_ = 100;
};

}  // namespace morvane::practice
