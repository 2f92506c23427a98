// A browser's page zoom as the practice hosts show it: the levels a Chromium browser steps through
// with Ctrl+= and Ctrl+-, and the mapping between page-area pixels and page pixels at the current
// zoom (nearest-neighbour scaling from the page area's top-left corner).
#pragma once

#include <array>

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

  // The page pixel under a page-area pixel (floor of view * 100 / zoom), and the first page-area
  // pixel that shows a page pixel.
  Point ViewToPage(Point view) const;
  Point PageToView(Point page) const;

 private:
  int percent_ = 100;
};

}  // namespace morvane::practice
